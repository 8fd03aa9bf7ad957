#pragma once
// The two database routines that go with label printing: the layout's
// last-use stamp and the slaughter records' printed and second-copy flags.
// Both run on the main connection, in auto-commit unless the caller opened
// a transaction.
#include <QDateTime>
#include <QString>

namespace pistagem::common {

// vanto_ven_pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)
void LayoutImpressaoDataUtilizacao(double IdLayoutExp);

// Marks the slaughter record of IdRegistroAbate as printed (SegundaVia 0),
// or as printed again (second copy: when it was printed, it gets the second-
// copy columns; when not yet, it gets both). A caller that knows only the
// badge marks the records of the badge's day sequence (its first four
// characters), slaughter date and company: with badges read from cards or
// sequences above 9999 these may be other animals too.
void RegistraImpressao(const QString& Cracha, int SegundaVia, const QDateTime& DataAbate, double CodigoEmpresa,
    const QVariant& IdRegistroAbate = QVariant());

} // namespace pistagem::common
