#pragma once
// The one form in which every station compares and stores a D.I.A. number.
//
// Documents are stored with 14, 15 or 16 characters, as issued; the
// national six-digit number sits at position 8 of a 14-character number and
// at position 10 of a longer one. Readers give a 15-character number with a
// leading "0" now and then (16 characters): that "0" is dropped, so a
// document is found by its full number however the reader padded it, and
// the ear tag stored is the number the document carries.
#include <QString>

namespace pistagem::stations::kit {

QString removeZeroInicial(const QString& brinco);

} // namespace pistagem::stations::kit
