#include "unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <exception>
#include <initializer_list>
#include <optional>

#include "conversion_error.h"
#include "conversion_settings.h"
#include "error_box.h"
#include "folder_icon.h"
#include "form_settings.h"
#include "log_view.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"
#include "preview_model.h"
#include "preview_worker.h"
#include "run/run_conversion.h"
#include "run_texts.h"
#include "spin_edit.h"
#include "table_file.h"
#include "unit_text.h"
#include "units/stat_catalogue.h"
#include "user_dialogs.h"
#include "window_fonts.h"

namespace unitbatch {
namespace {

constexpr int kClientWidth = 697;
constexpr int kClientHeight = 566;

// A preview that takes longer than this shows how far it has come, and does
// so again at this interval.
constexpr int kPreviewProgressMs = 250;

// The preview table's columns, in pixels: the last one takes the rest.
constexpr int kPreviewColumnWidths[kPreviewColumns] = {70, 98, 62, 80, 48, 44, 48, 40, 50, 90};

template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels size themselves to their text, so that a fallback font wider than
// the intended one does not cut captions off.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QString& text) {
    auto* label = Place(new QLabel(text, parent), name, left, top, width, height);
    label->resize(label->sizeHint().expandedTo(QSize(width, height)));
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text, bool checked) {
    auto* box = Place(new QCheckBox(text, parent), name, left, top, width, height);
    box->setChecked(checked);
    return box;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption) {
    return Place(new QGroupBox(caption, parent), name, left, top, width, height);
}

QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* panel = Place(new QFrame(parent), name, left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, int left, int top, int width, int height,
                        std::int32_t value) {
    auto* spin = Place(new TSpinEdit(parent), name, left, top, width, height);
    spin->SetValue(value);
    return spin;
}

QLabel* MakeRangeLabel(QWidget* parent, const char* name) {
    const QString text =
        QStringLiteral("<=") + QString(17, QLatin1Char(' ')) + QStringLiteral("<=");
    auto* label = Place(new QLabel(text, parent), name, 80, 8, 137, 19);
    label->setFont(RangeLabelFont());
    label->resize(label->sizeHint().expandedTo(QSize(137, 19)));
    return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int left, int top, int width,
                         int height) {
    auto* memo = Place(new QPlainTextEdit(parent), name, left, top, width, height);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control; Ctrl+Tab types a tab (TForm1::eventFilter).
    memo->setTabChangesFocus(true);
    return memo;
}

// The arrow key that moves along a group of radio buttons for `key`, an arrow
// across it; none for any other key.
std::optional<Qt::Key> ArrowAlongGroup(int key, bool sideBySide) {
    if (sideBySide) {
        if (key == Qt::Key_Up) return Qt::Key_Left;
        if (key == Qt::Key_Down) return Qt::Key_Right;
    } else {
        if (key == Qt::Key_Left) return Qt::Key_Up;
        if (key == Qt::Key_Right) return Qt::Key_Down;
    }
    return std::nullopt;
}

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

const QString TForm1::kCaption =
    QStringLiteral("Свойства отрядов - пакетный редактор UnitBatch v" UNITBATCH_VERSION);
const QString TForm1::kMissingFileText = QStringLiteral("Необходимо указать корректное имя файла");
const QString TForm1::kMissingFileCaption = QStringLiteral("Error");
const QString TForm1::kOpenDialogTitle = QStringLiteral("Открыть export_descr_unit.txt");
const QString TForm1::kOpenDialogFilterName = QStringLiteral("Export_descr_unit.txt");
const QString TForm1::kOpenDialogPattern = QStringLiteral("export_descr_unit.txt");
const QString TForm1::kTableDialogTitle = QStringLiteral("Сохранить таблицу");
const QString TForm1::kNotCreatedLog = QStringLiteral("Файл не создан: ");
const QString TForm1::kCreatedButLog = QStringLiteral("Файл создан, но: ");
const QString TForm1::kNoPathSummary = QStringLiteral(
    "Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование");
const QString TForm1::kNoFileSummary = QStringLiteral("Файл не найден: таблица пуста");
const QString TForm1::kComputingSummary = QStringLiteral("Подсчёт… прочитано юнитов: %1");
const QString TForm1::kErrorSummary = QStringLiteral("Преобразование остановится с ошибкой: ");

TForm1::TForm1(UserDialogs& dialogs, FileSystem& files, QWidget* parent) : TForm1(dialogs, parent) {
    files_ = &files;
}

TForm1::TForm1(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      systemFiles_(DefaultFileSystem()),
      files_(systemFiles_.get()),
      previewModel_(new PreviewModel(this)),
      previewWorker_(new PreviewWorker(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(kCaption);
    setFont(WindowFont());
    setFixedSize(kClientWidth, kClientHeight);

    CreateControls();
    LinkFilterSwitches();
    SetTabOrder();
    FocusFirstTabStop();

    previewQuiet_.setSingleShot(true);
    previewQuiet_.setInterval(kPreviewQuietMs);
    connect(&previewQuiet_, &QTimer::timeout, this, &TForm1::PreviewQuietEnded);
    previewProgress_.setInterval(kPreviewProgressMs);
    connect(&previewProgress_, &QTimer::timeout, this, &TForm1::ShowPreviewProgress);
    connect(previewWorker_, &PreviewWorker::Computed, this, &TForm1::ShowPreview);
    WatchSettings(*this, [this] { SettingChanged(); });
    // Enter always reads the file again; leaving the field only a new path.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::LoadPreview);
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (Edit1->text() != previewPath_) LoadPreview();
    });
    SetPreviewSummary(kNoPathSummary, false);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
        const qreal rate = screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
        refreshIntervalNs_ = static_cast<qint64>(1e9 / rate);
    }
}

TForm1::~TForm1() {
    // The window closes as it goes, and takes the focus from the path field:
    // no signal of its controls may reach this half-destroyed form.
    for (QObject* control : findChildren<QObject*>()) control->disconnect(this);
    StopPreview();
}

void TForm1::CreateControls() {
    // Created in this order on purpose: a later sibling lies above an earlier one.
    GroupBox1 = MakeGroupBox(this, "GroupBox1", 232, 8, 457, 137,
                             QStringLiteral(" Файл и характеристика "));
    Label1 =
        MakeLabel(GroupBox1, "Label1", 16, 24, 317, 13,
                  QStringLiteral("Полное имя файла для преобразования  (export_descr_unit.txt):"));
    Label2 = MakeLabel(GroupBox1, "Label2", 16, 80, 187, 13,
                       QStringLiteral("Изменяемая характеристика юнита:"));
    Edit1 = Place(new QLineEdit(GroupBox1), "Edit1", 16, 40, 345, 21);
    BitBtn1 =
        Place(new QPushButton(QStringLiteral("Обзор..."), GroupBox1), "BitBtn1", 368, 40, 75, 25);
    BitBtn1->setIcon(FolderIcon());
    BitBtn1->setIconSize(QSize(14, 14));
    ComboBox1 = Place(new QComboBox(GroupBox1), "ComboBox1", 16, 96, 345, 21);
    // The seed's three, then every other stat of the catalogue.
    for (const CatalogueStat& stat : StatCatalogue()) {
        ComboBox1->addItem(QString::fromUtf8(stat.caption.data(), qsizetype(stat.caption.size())));
    }
    ComboBox1->setCurrentIndex(0);
    CheckBox11 =
        MakeCheckBox(GroupBox1, "CheckBox11", 16, 118, 345, 17,
                     QStringLiteral("Также изменять rebalance_statblock (Remastered)"), false);

    PageControl1 = Place(new QTabWidget(this), "PageControl1", 8, 176, 681, 353);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Фильтр"));

    GroupBox2 =
        MakeGroupBox(TabSheet1, "GroupBox2", 8, 48, 321, 97, QStringLiteral(" По категории "));
    CheckBox2 =
        MakeCheckBox(GroupBox2, "CheckBox2", 16, 48, 97, 17, QStringLiteral("Cavalry"), true);
    CheckBox3 =
        MakeCheckBox(GroupBox2, "CheckBox3", 16, 72, 97, 17, QStringLiteral("Infantry"), true);
    CheckBox8 =
        MakeCheckBox(GroupBox2, "CheckBox8", 128, 48, 97, 17, QStringLiteral("Siege"), true);
    CheckBox9 =
        MakeCheckBox(GroupBox2, "CheckBox9", 128, 72, 97, 17, QStringLiteral("Handler"), true);
    categoryShipBox_ =
        MakeCheckBox(GroupBox2, "categoryShipBox", 232, 48, 81, 17, QStringLiteral("Ship"), false);
    categoryNonCombatantBox_ = MakeCheckBox(GroupBox2, "categoryNonCombatantBox", 232, 72, 86, 17,
                                            QStringLiteral("Non_combatant"), false);
    CheckBox10 = MakeCheckBox(GroupBox2, "CheckBox10", 16, 24, 217, 17,
                              QStringLiteral("Использовать фильтр по категории"), false);

    GroupBox3 =
        MakeGroupBox(TabSheet1, "GroupBox3", 336, 48, 329, 273, QStringLiteral(" По фракциям "));
    Label3 = MakeLabel(GroupBox3, "Label3", 8, 56, 270, 13,
                       QStringLiteral("Фракции, на которые распространяется изменение:"));
    // Ends 8 pixels above the box's bottom edge, so that its last line and
    // its scroll bar's lower arrow can be seen.
    Memo1 = MakeMemo(GroupBox3, "Memo1", 8, 80, 313, 185);
    Memo1->setPlainText(JoinLines(DefaultFactionLines()));
    Memo1->installEventFilter(this);  // Ctrl+Tab
    CheckBox4 = MakeCheckBox(GroupBox3, "CheckBox4", 8, 24, 225, 17,
                             QStringLiteral("Использовать фильтр по фракциям"), false);

    GroupBox4 = MakeGroupBox(TabSheet1, "GroupBox4", 8, 152, 321, 169,
                             QStringLiteral(" По изменяемому параметру "));
    Panel1 = MakePanel(GroupBox4, "Panel1", 8, 24, 297, 41);
    Label7 = MakeRangeLabel(Panel1, "Label7");
    SpinEdit1 = MakeSpinEdit(Panel1, "SpinEdit1", 8, 8, 57, 22, 2);
    SpinEdit2 = MakeSpinEdit(Panel1, "SpinEdit2", 232, 8, 57, 22, 16);
    CheckBox5 =
        MakeCheckBox(Panel1, "CheckBox5", 109, 10, 76, 17, QStringLiteral("Боевой дух"), false);
    Panel2 = MakePanel(GroupBox4, "Panel2", 8, 72, 297, 41);
    Label8 = MakeRangeLabel(Panel2, "Label8");
    SpinEdit3 = MakeSpinEdit(Panel2, "SpinEdit3", 8, 8, 57, 22, 100);
    SpinEdit4 = MakeSpinEdit(Panel2, "SpinEdit4", 232, 8, 57, 22, 3000);
    CheckBox6 = MakeCheckBox(Panel2, "CheckBox6", 109, 10, 60, 17, QStringLiteral("Цена"), false);
    Panel3 = MakePanel(GroupBox4, "Panel3", 8, 120, 297, 41);
    Label9 = MakeRangeLabel(Panel3, "Label9");
    SpinEdit5 = MakeSpinEdit(Panel3, "SpinEdit5", 8, 8, 57, 22, 1);
    SpinEdit6 = MakeSpinEdit(Panel3, "SpinEdit6", 232, 8, 57, 22, 10);
    CheckBox7 =
        MakeCheckBox(Panel3, "CheckBox7", 109, 10, 84, 17, QStringLiteral("Ходы найма"), false);
    // The switch keeps its own words: a unit changed under "всем условиям"
    // meets one condition too. The row under it says how they combine.
    CheckBox1 = MakeCheckBox(
        TabSheet1, "CheckBox1", 8, 16, 593, 17,
        QStringLiteral("Использовать фильтр (изменения затронут только юниты, удовлетворяющие "
                       "одному условию фильтрации)"),
        false);
    Label11 = MakeLabel(TabSheet1, "Label11", 25, 33, 180, 13,
                        QStringLiteral("Юнит проходит, если удовлетворяет:"));
    RadioButton4 = Place(new QRadioButton(QStringLiteral("любому условию"), TabSheet1),
                         "RadioButton4", 236, 31, 121, 17);
    RadioButton4->setChecked(true);
    RadioButton5 = Place(new QRadioButton(QStringLiteral("всем условиям"), TabSheet1),
                         "RadioButton5", 364, 31, 121, 17);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Функция изменения параметра"));
    RadioButton1 = Place(
        new QRadioButton(QStringLiteral("Изменить значение на (абсолютное значение)"), TabSheet2),
        "RadioButton1", 16, 16, 265, 17);
    SpinEdit7 = MakeSpinEdit(TabSheet2, "SpinEdit7", 302, 12, 121, 22, 10);
    // The blank caption leaves a gap in the frame line for RadioButton2.
    GroupBox5 =
        MakeGroupBox(TabSheet2, "GroupBox5", 16, 48, 641, 105, QString(46, QLatin1Char(' ')));
    Label4 = MakeLabel(GroupBox5, "Label4", 400, 24, 33, 13, QStringLiteral("Целых"));
    Label5 = MakeLabel(GroupBox5, "Label5", 480, 24, 45, 13, QStringLiteral("Десятых"));
    ComboBox2 = Place(new QComboBox(GroupBox5), "ComboBox2", 16, 40, 377, 21);
    ComboBox2->addItems({QStringLiteral("Умножить на коэффицент (с округлением)"),
                         QStringLiteral("Разделить на коэффицент (с округлением)"),
                         QStringLiteral("Прибавить значение"), QStringLiteral("Отнять значение")});
    ComboBox2->setCurrentIndex(0);
    SpinEdit8 = MakeSpinEdit(GroupBox5, "SpinEdit8", 400, 40, 65, 22, 2);
    SpinEdit9 = MakeSpinEdit(GroupBox5, "SpinEdit9", 480, 40, 57, 22, 0);
    RadioButton2 = Place(new QRadioButton(QStringLiteral("Изменить по функции:"), TabSheet2),
                         "RadioButton2", 16, 46, 145, 17);
    RadioButton2->setAutoFillBackground(true);
    RadioButton2->setChecked(true);
    RadioButton3 = Place(new QRadioButton(QStringLiteral("Увеличить вдвое"), TabSheet2),
                         "RadioButton3", 16, 168, 113, 17);
    for (QRadioButton* radio :
         {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5}) {
        radio->installEventFilter(this);
    }
    CreatePreviewPage();
    PageControl1->setCurrentWidget(TabSheet2);

    Button1 = Place(new QPushButton(QStringLiteral("Приступить к преобразованию"), this), "Button1",
                    8, 536, 225, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = Place(new QPushButton(QStringLiteral("Выход"), this), "Button2", 616, 536, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

    ScrollBox1 = Place(new QScrollArea(this), "ScrollBox1", 8, 8, 217, 137);
    ScrollBox1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);  // the picture frame is no Tab stop
    Image1 = Place(new QLabel(ScrollBox1->viewport()), "Image1", 1, 1, 210, 130);
    Image1->setPixmap(QPixmap(QStringLiteral(":/window/images/image1.jpg")));
    Image1->setScaledContents(true);

    Panel4 = MakePanel(this, "Panel4", 8, 152, 681, 377);
    Label6 = MakeLabel(Panel4, "Label6", 8, 8, 109, 13, QStringLiteral("Лог преобразования:"));
    Label10 = MakeLabel(Panel4, "Label10", 8, 32, 48, 13, QStringLiteral("Анализ:"));
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    Label10->resize(Label10->sizeHint().expandedTo(QSize(48, 13)));
    Memo2 = Place(new TLogView(Panel4), "Memo2", 8, 72, 665, 297);
    Label6->setBuddy(Memo2);  // names the log for screen readers
    Button3 = Place(new QPushButton(QStringLiteral("Новое преобразование"), Panel4), "Button3", 520,
                    40, 153, 25);
    Button3->setEnabled(false);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    Panel4->hide();

    // Enter presses a push button that has the focus, as Space does.
    for (QPushButton* button : {BitBtn1, Button1, Button2, Button3, Button4}) {
        button->setAutoDefault(true);
    }
}

void TForm1::CreatePreviewPage() {
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Предпросмотр"));
    Label12 = Place(new QLabel(TabSheet3), "Label12", 8, 6, 657, 28);
    Label12->setWordWrap(true);
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label12->setTextFormat(Qt::PlainText);

    ListView1 = Place(new QTableView(TabSheet3), "ListView1", 8, 36, 657, 250);
    ListView1->setModel(previewModel_);
    ListView1->setAccessibleName(QStringLiteral("Предпросмотр"));
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setTabKeyNavigation(false);  // Tab leaves the table
    ListView1->setWordWrap(false);
    ListView1->setAlternatingRowColors(false);
    ListView1->verticalHeader()->hide();
    // Rows of one height, so that a table of a hundred thousand rows costs no
    // more than the rows on screen.
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->verticalHeader()->setDefaultSectionSize(ListView1->fontMetrics().height() + 4);
    QHeaderView* header = ListView1->horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    for (int column = 0; column < kPreviewColumns; ++column) {
        header->resizeSection(column, kPreviewColumnWidths[column]);
    }
    // File order first; a click on a column's header sorts by it.
    header->setSortIndicator(static_cast<int>(PreviewColumn::Line), Qt::AscendingOrder);
    ListView1->setSortingEnabled(true);

    Button4 = Place(new QPushButton(QStringLiteral("Сохранить таблицу…"), TabSheet3), "Button4",
                    520, 292, 145, 25);
    Button4->setEnabled(false);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
}

void TForm1::LinkFilterSwitches() {
    const auto link = [this](QCheckBox* on, std::initializer_list<QWidget*> governed) {
        const std::vector<QWidget*> controls(governed);
        const auto follow = [controls](bool checked) {
            for (QWidget* control : controls) control->setEnabled(checked);
        };
        connect(on, &QCheckBox::toggled, this, follow);
        follow(on->isChecked());
    };
    link(CheckBox1, {GroupBox2, GroupBox3, GroupBox4, Label11, RadioButton4, RadioButton5});
    link(CheckBox10, {CheckBox2, CheckBox3, CheckBox8, CheckBox9});
    link(CheckBox4, {Memo1});
    link(CheckBox5, {SpinEdit1, SpinEdit2});
    link(CheckBox6, {SpinEdit3, SpinEdit4});
    link(CheckBox7, {SpinEdit5, SpinEdit6});
}

void TForm1::SetTabOrder() {
    const QList<QWidget*> order = {
        Edit1,     BitBtn1,      ComboBox1,    CheckBox11,   PageControl1, CheckBox2,    CheckBox3,
        CheckBox8, CheckBox9,    CheckBox10,   Memo1,        CheckBox4,    SpinEdit1,    SpinEdit2,
        CheckBox5, SpinEdit3,    SpinEdit4,    CheckBox6,    SpinEdit5,    SpinEdit6,    CheckBox7,
        CheckBox1, RadioButton4, RadioButton5, RadioButton1, SpinEdit7,    RadioButton2, ComboBox2,
        SpinEdit8, SpinEdit9,    RadioButton3, ListView1,    Button4,      Memo2,        Button3,
        Button1,   Button2,      ScrollBox1};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    tabStops_ = TabStops(order);
}

void TForm1::FocusFirstTabStop() {
    if (QWidget* stop = tabStops_.First()) {
        stop->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

bool TForm1::focusNextPrevChild(bool next) {
    if (QWidget* stop = tabStops_.Next(focusWidget(), next)) {
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Memo1 && key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
        Memo1->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    // In a group of radio buttons every arrow moves: Left and Right like Up
    // and Down in the change rules, which lie one above the other, and Up and
    // Down like Left and Right in the filter's match, which lie side by side.
    if (qobject_cast<QRadioButton*>(watched)) {
        const bool sideBySide = watched == RadioButton4 || watched == RadioButton5;
        if (const std::optional<Qt::Key> moved = ArrowAlongGroup(key->key(), sideBySide)) {
            QKeyEvent along(QEvent::KeyPress, *moved, key->modifiers());
            QCoreApplication::sendEvent(watched, &along);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::BitBtn1Click() {
    const std::optional<QString> chosen = dialogs_.ChooseInputFile(
        this, kOpenDialogTitle, kOpenDialogFilterName, kOpenDialogPattern, lastFolder_);
    if (!chosen) return;
    const QFileInfo file(*chosen);
    Edit1->setText(QDir::toNativeSeparators(file.absoluteFilePath()));
    lastFolder_ = file.absolutePath();
    LoadPreview();
}

void TForm1::Button1Click() {
    // The path as typed: not trimmed; a directory is no input file.
    const QString path = Edit1->text();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dialogs_.ShowErrorDialog(kMissingFileCaption, kMissingFileText);
        return;
    }

    // The preview waits for the run, and then shows the values it wrote.
    StopPreview();
    running_ = true;
    Memo2->Clear();  // the last run's log, read until now
    Label10->setText(QStringLiteral("Анализ:"));
    Label10->adjustSize();
    Panel4->show();
    Panel4->raise();
    GroupBox1->setEnabled(false);
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    FocusFirstTabStop();
    ProcessEventsNow();

    // Qt cannot carry an exception through its event loop, so the error that
    // ends a run is caught here and reported the way the run's errors are.
    std::optional<std::string> error;
    std::string errorLine;       // the input line that caused it, when one did
    bool outputInPlace = false;  // the error came after the new file took its name
    {
        // A closed session or a shutdown (SIGHUP, SIGTERM) or Ctrl-C in the
        // terminal stops the run at its next line; it removes its temporary
        // file, and then the program ends by that signal. One that comes
        // after the run's last check finds the output complete and in place,
        // and ends the program here all the same.
        StopSignals stopSignals;
        try {
            // The engine takes paths as UTF-8 on every platform.
            RunConversion(path.toUtf8().toStdString(), ReadSettings(*this), *this, *files_,
                          RunOptions{true, &stopSignals.Received()});
        } catch (const ConversionError& e) {
            error = e.message();  // whole, even with a byte 0 from the unit file in it
            if (e.line()) errorLine = ErrorLineText(*e.line());
            outputInPlace = e.outputInPlace();
        } catch (const std::exception& e) {
            error = e.what();
        }
        stopSignals.EndIfReceived();
    }
    running_ = false;
    // The log never reads as a success when no file was written, nor as a
    // failure to write one when the new file is in place.
    if (error) {
        const QString& lead = outputInPlace ? kCreatedButLog : kNotCreatedLog;
        AddLogLine(lead.toStdString() + *error);
    }
    ShowPendingOutput();

    Button2->setEnabled(true);
    Button3->setEnabled(true);
    // The log, or what follows it when it cannot take the focus.
    FocusFirstTabStop();
    if (error) {
        ShowRunError(*error, errorLine);
        // Once the box is closed: "Выход", the way out that is always left.
        Button2->setFocus(Qt::OtherFocusReason);
    }
    if (closeRequested_) {
        close();
        return;
    }
    RefreshPreview();
}

void TForm1::Button2Click() { close(); }

void TForm1::Button3Click() {
    // Every setting and the path stay as they are; the log stays until the
    // next run starts.
    Panel4->hide();
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button4Click() {
    if (PreviewPending()) {
        // The table for the settings as they are is on its way.
        saveWanted_ = true;
        return;
    }
    SaveTable();
}

void TForm1::SaveTable() {
    if (previewModel_->Result().error || previewPath_.isEmpty()) return;
    const QFileInfo input(previewPath_);
    const QString suggested =
        input.absoluteDir().filePath(input.completeBaseName() + QStringLiteral(".csv"));
    const std::optional<QString> path =
        dialogs_.ChooseTableFile(this, kTableDialogTitle, QDir::toNativeSeparators(suggested));
    if (!path) return;
    const QString failure =
        SaveUnitTable(*path, previewModel_->Result().units, previewModel_->Result().rules);
    if (!failure.isEmpty()) {
        dialogs_.ShowErrorDialog(kMissingFileCaption,
                                 QStringLiteral("Таблица не сохранена: ") + failure);
    }
}

void TForm1::LoadPreview() {
    previewPath_ = Edit1->text();
    previewWanted_ = false;
    RefreshPreview();
    previewQuiet_.start();
}

void TForm1::SettingChanged() {
    if (previewQuiet_.isActive()) {
        previewWanted_ = true;
        return;
    }
    RefreshPreview();
    previewQuiet_.start();
}

void TForm1::PreviewQuietEnded() {
    if (!previewWanted_) return;
    previewWanted_ = false;
    RefreshPreview();
    previewQuiet_.start();
}

void TForm1::StopPreview() {
    ++previewId_;
    previewPending_ = false;
    previewWanted_ = false;
    saveWanted_ = false;
    previewQuiet_.stop();
    previewProgress_.stop();
    previewWorker_->Cancel();
}

void TForm1::RefreshPreview() {
    ++previewId_;  // whatever comes for an earlier request is stale now
    previewPending_ = false;
    previewProgress_.stop();
    if (running_) return;  // the run ends with a refresh
    if (previewPath_.isEmpty() || !QFileInfo(previewPath_).isFile()) {
        previewWorker_->Cancel();
        previewWorker_->Dispose(previewModel_->Clear());
        SetPreviewSummary(previewPath_.isEmpty() ? kNoPathSummary : kNoFileSummary, false);
        Button4->setEnabled(false);
        saveWanted_ = false;
        emit PreviewShown();
        return;
    }
    previewPending_ = true;
    previewWorker_->Compute(PreviewWorker::Request{previewId_, previewPath_.toUtf8().toStdString(),
                                                   ReadSettings(*this), previewModel_->Sort()});
    previewProgress_.start();
}

void TForm1::ShowPreviewProgress() {
    SetPreviewSummary(kComputingSummary.arg(previewWorker_->UnitsRead()), false);
}

void TForm1::ShowPreview(quint64 id, const std::shared_ptr<PreviewResult>& result) {
    if (id != previewId_ || !previewPending_) return;
    previewPending_ = false;
    previewProgress_.stop();
    const bool failed = result->error.has_value();
    if (failed) {
        QString text = kErrorSummary + DecodeUnitText(*result->error);
        if (!result->errorLine.empty()) {
            text += QLatin1Char('\n') + DecodeUnitText(result->errorLine);
        }
        SetPreviewSummary(text, true);
    } else {
        SetPreviewSummary(QStringLiteral("Юнитов: %1 · выбрано: %2 · изменится строк: %3")
                              .arg(result->units.size())
                              .arg(result->selected)
                              .arg(result->changing),
                          false);
    }
    previewWorker_->Dispose(previewModel_->SetResult(result));
    Button4->setEnabled(!failed);
    emit PreviewShown();
    if (saveWanted_) {
        saveWanted_ = false;
        SaveTable();
    }
}

void TForm1::SetPreviewSummary(const QString& text, bool error) {
    Label12->setText(text);
    ListView1->setAccessibleDescription(text);  // what a screen reader says of the table
    QPalette palette = Label12->palette();
    palette.setColor(QPalette::WindowText, error ? PreviewModel::kUnusableValue
                                                 : this->palette().color(QPalette::WindowText));
    Label12->setPalette(palette);
}

void TForm1::ShowRunError(const std::string& message, const std::string& lineText) {
    const QString title =
        ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    dialogs_.ShowStopBox(title, ErrorBoxText(message), DecodeUnitText(lineText));
}

void TForm1::SetStatus(std::string_view text) {
    pendingStatus_.assign(text);
    statusPending_ = true;
}

void TForm1::AddLogLine(std::string_view line) {
    pendingLog_ += line;
    pendingLogEnds_.push_back(pendingLog_.size());
}

void TForm1::UnitStarted(std::string_view typeLine) {
    RunLog::UnitStarted(typeLine);
    ProcessEvents();
}

void TForm1::ProcessEvents() {
    // A run calls this once per unit: the window answers and repaints once per
    // screen refresh, not once per unit.
    if (sinceRefresh_.isValid() && sinceRefresh_.nsecsElapsed() < refreshIntervalNs_) return;
    ProcessEventsNow();
}

void TForm1::ProcessEventsNow() {
    ShowPendingOutput();
    QCoreApplication::processEvents();
    sinceRefresh_.start();
}

void TForm1::ShowPendingOutput() {
    if (statusPending_) {
        Label10->setText(DecodeUnitText(pendingStatus_));
        Label10->adjustSize();
        statusPending_ = false;
    }
    if (!pendingLogEnds_.empty()) {
        size_t start = 0;
        for (const size_t end : pendingLogEnds_) {
            Memo2->AppendUnitTextLine(std::string_view(pendingLog_).substr(start, end - start));
            start = end;
        }
        Memo2->ShowAppended();
        pendingLog_.clear();  // keeps its capacity for the next lines
        pendingLogEnds_.clear();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run goes on to its end; the window closes after it.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace unitbatch
