#!/usr/bin/env bash
# Fails when an #include crosses one of the walls between the layers:
#  - a widget-free file (rules, confirmations, SQL texts, record classes,
#    the kit's lot and sequence code, the platform's base, db and report)
#    includes widgets, platform/ui or framework;
#  - a station includes another station's folder (unless its CMakeLists.txt
#    links that station's library), or the kit or the command code include
#    a station;
#  - a report includes a station;
#  - anything under src/platform includes src/ above it.
# Only the include lines are read (one grep over src/), so it is quick.
set -euo pipefail
cd "$(dirname "$0")/.."

# Widget headers: Qt Widgets' classes and the print dialogs (a header may
# also be named by its module, <QtWidgets/QLabel>).
widgets='QtWidgets/.*|QtPrintSupport/.*|QWidget|QApplication|QMessageBox|QDialog|QDialogButtonBox'
widgets+='|QMainWindow|QDockWidget|QMdiArea|QAbstractButton|QAbstractItemView|QAbstractScrollArea'
widgets+='|QAbstractSpinBox|QAbstractSlider|QAbstractItemDelegate|QStyle|QStylePainter'
widgets+='|QStyledItemDelegate|QItemDelegate|QStyleOption[A-Za-z]*|QStyleFactory|QLayout|QLayoutItem'
widgets+='|QBoxLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QFormLayout|QStackedLayout|QSizePolicy'
widgets+='|QSpacerItem|QLabel|QFrame|QLineEdit|QTextEdit|QPlainTextEdit|QTextBrowser|QDateEdit'
widgets+='|QTimeEdit|QDateTimeEdit|QKeySequenceEdit|QCheckBox|QComboBox|QSpinBox|QDoubleSpinBox'
widgets+='|QGroupBox|QToolBox|QPushButton|QToolButton|QRadioButton|QButtonGroup|QCommandLinkButton'
widgets+='|QMenu|QMenuBar|QToolBar|QStatusBar|QProgressBar|QScrollBar|QTabBar|QSlider|QDial'
widgets+='|QLCDNumber|QTabWidget|QStackedWidget|QListWidget|QTableWidget|QTreeWidget|QListView'
widgets+='|QTableView|QTreeView|QColumnView|QHeaderView|QScrollArea|QSplitter|QCompleter|QToolTip'
widgets+='|QWhatsThis|QRubberBand|QSplashScreen|QSystemTrayIcon|QCalendarWidget|QProgressDialog'
widgets+='|QFileDialog|QInputDialog|QColorDialog|QFontDialog|QErrorMessage|QWizard|QGraphicsView'
widgets+='|QGraphicsScene|QPrintDialog|QPrintPreviewDialog|QPrintPreviewWidget|QPageSetupDialog'

# A station may use the stations its CMakeLists.txt links: "user:used" pairs.
declared=""
for list in src/stations/*/CMakeLists.txt; do
  station=$(basename "$(dirname "$list")")
  for used in $(grep -o 'pistagem_station_[a-z0-9_]*' "$list" | sed 's/^pistagem_station_//' | sort -u); do
    [ "$used" = "$station" ] || declared+=" $station:$used"
  done
done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src |
  awk -v widgets="^(${widgets})(\\.h)?\$" -v declared="$declared" '
  BEGIN {
    n = split(declared, pairs, " ")
    for (i = 1; i <= n; i++) allowed[pairs[i]] = 1
    shared["kit"] = 1; shared["comandos"] = 1    # what every station stands on
    bad = 0
  }
  function wall(msg) {
    printf "%s:%s: %s (includes %s)\n", file, line, msg, header
    bad = 1
  }
  function widgetfree(f,   base) {
    if (f ~ /^src\/platform\/(base|db|report)\//) return 1
    if (f ~ /^src\/stations\/kit\/(LoteAbate|SequenciaAbate)\.(h|cpp)$/) return 1
    base = f; sub(/.*\//, "", base)
    if (base ~ /^Regras[A-Za-z0-9_]*\.(h|cpp)$/) return 1          # rules
    if (base ~ /Confirmacao[A-Za-z0-9_]*\.(h|cpp)$/) return 1      # confirmations
    if (base ~ /(^Sql[A-Za-z0-9_]*|Sql)\.(h|cpp)$/) return 1       # SQL texts
    if (base ~ /^Registros?[A-Za-z0-9_]*\.h$/) return 1            # record classes
    return 0
  }
  {
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    quoted = (text ~ /include[[:space:]]*"/)
    h = text
    sub(/^[^<"]*[<"]/, "", h); sub(/[>"].*$/, "", h)
    header = quoted ? "\"" h "\"" : "<" h ">"

    if (widgetfree(file)) {
      if (!quoted && h ~ widgets)
        wall("widget-free file includes widgets")
      else if (quoted && h ~ /^(platform\/ui|framework)\// && !widgetfree("src/" h))
        wall("widget-free file includes " (h ~ /^framework/ ? "framework" : "platform/ui"))
    }
    if (!quoted) next

    if (file ~ /^src\/platform\// && h ~ /\// && h !~ /^platform\//)
      wall("platform includes the system above it")
    if (file ~ /^src\/reports\// && h ~ /^stations\//)
      wall("a report includes a station")
    if (file ~ /^src\/stations\// && h ~ /^stations\/[^\/]+\//) {
      split(file, fp, "/"); split(h, hp, "/")
      from = (fp[4] == "" ? "" : fp[3])           # "" for a file at src/stations/
      to = hp[2]
      if (to in shared || to == from) next
      if (from == "" || from in shared)
        wall("the kit and the command code know no station")
      else if (!((from ":" to) in allowed))
        wall("station " from " includes station " to " (not linked in its CMakeLists.txt)")
    }
  }
  END {
    if (bad) {
      print "Layer walls crossed (see docs/developers/layout.md)." > "/dev/stderr"
      exit 1
    }
  }'
