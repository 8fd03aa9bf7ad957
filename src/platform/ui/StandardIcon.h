#pragma once
// The style's standard icons, made once per application style: a form
// that puts a search button beside each of its fields would otherwise
// load the same pictures again for every button it builds.
#include <QIcon>
#include <QStyle>

namespace pistagem::ui {

QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace pistagem::ui
