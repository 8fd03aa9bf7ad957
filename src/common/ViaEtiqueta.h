#pragma once
// The kind of copy a label print is. It decides how many copies a
// fixed-width layout writes (the day's last label again is one copy) and
// how the print is registered on the record when the caller asks for that:
// a new label marks the record printed, any other copy marks its second
// copy.
namespace pistagem::common {

enum class ViaEtiqueta {
    Nova, // the label of a record just written
    Ultima, // the day's last label again
    SegundaVia, // a second copy of a chosen record
    EmBranco, // the layout with every data field empty
};

// The second-copy flag RegistraImpressao takes for a print of this kind.
constexpr int segundaViaRegistrada(ViaEtiqueta via)
{
    return via == ViaEtiqueta::Nova ? 0 : 1;
}

} // namespace pistagem::common
