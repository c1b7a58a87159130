#include "unit1.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

#include "conditions_page.h"
#include "control_placement.h"
#include "error_box.h"
#include "file_drop.h"
#include "file_factions.h"
#include "filter_page.h"
#include "input_path.h"
#include "log_panel.h"
#include "log_words.h"
#include "platform/file_system.h"
#include "preview_page.h"
#include "recipe_page.h"
#include "rule_page.h"
#include "settings_header.h"
#include "unit_text.h"
#include "user_dialogs.h"
#include "window_fonts.h"

namespace unitbatch {
namespace {

constexpr int kClientWidth = 697;
constexpr int kClientHeight = 566;

}  // namespace

TForm1::TForm1(UserDialogs& dialogs, FileSystem& files, QWidget* parent) : TForm1(dialogs, parent) {
    files_ = &files;
}

TForm1::TForm1(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      systemFiles_(DefaultFileSystem()),
      files_(systemFiles_.get()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    setFixedSize(kClientWidth, kClientHeight);

    language_.Apply(WindowLanguage::kRussian);
    CreateControls();
    RetranslateUi();
    SetTabOrder();

    header_->Bind(binding_);
    filterPage_->Bind(binding_);
    conditionsPage_->Bind(binding_);
    conditionsPage_->FollowFilterSwitch(filterPage_->FilterSwitch());
    rulePage_->Bind(binding_);
    // The controls edit the selected rule; the preview follows the recipe.
    connect(&binding_, &SettingsBinding::Changed, this,
            [this] { recipePage_->EditSelectedRule(binding_.Read()); });
    connect(recipePage_, &RecipePage::RuleSelected, this,
            [this](const ConversionSettings& rule) { binding_.Write(rule); });
    connect(recipePage_, &RecipePage::RecipeChanged, this,
            [this] { previewPage_->SetRecipe(recipePage_->Rules(), recipePage_->Clamp()); });
    connect(recipePage_, &RecipePage::DefaultsRequested, this, &TForm1::ResetSettings);
    // The controls start with the engine's defaults.
    binding_.Write(ConversionSettings{});

    QLineEdit* path = header_->PathEdit();
    // The preview follows the path as it is typed or pasted; Enter, and
    // showing the preview page, read the file again.
    connect(path, &QLineEdit::textChanged, this,
            [this](const QString& text) { previewPage_->FollowPath(InputPath(text)); });
    connect(path, &QLineEdit::returnPressed, this, &TForm1::LoadPreview);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages_->widget(index) == previewPage_) LoadPreview();
    });
    fileDrop_ = new FileDrop(this, [this](const QString& file) { OpenFile(file); });
    fileDrop_->Watch(this);
    fileDrop_->Watch(path);
    connect(header_->BrowseButton(), &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(startButton_, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(exitButton_, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(logPanel_->NewConversionButton(), &QPushButton::clicked, this,
            &TForm1::NewConversionClick);
    connect(filterPage_->FactionsFromFileButton(), &QPushButton::clicked, this,
            &TForm1::FactionsFromFileClick);
    connect(languageList_, &QComboBox::activated, this,
            [this](int index) { SetLanguage(languageList_->itemData(index).toString()); });
    connect(&run_, &RunThread::Output, this, &TForm1::ShowRunOutput);
    connect(&run_, &RunThread::Ended, this, &TForm1::RunEnded);

    FocusFirstTabStop();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

TForm1::~TForm1() {
    // The window closes as it goes, and takes the focus from the path field:
    // no signal of its controls may reach this half-destroyed form.
    for (QObject* control : findChildren<QObject*>()) control->disconnect(this);
    run_.disconnect(this);
    binding_.disconnect(this);
}

// Created in this order on purpose: a later sibling lies above an earlier one.
void TForm1::CreateControls() {
    header_ = new SettingsHeader(this);

    pages_ = Place(new QTabWidget(this), "PageControl1", {8, 176, 681, 353});
    // Made in the window, so that their labels fit their text in its font.
    filterPage_ = new FilterPage(pages_);
    pages_->addTab(filterPage_, QString());
    conditionsPage_ = new ConditionsPage(pages_);
    pages_->addTab(conditionsPage_, QString());
    rulePage_ = new RulePage(pages_);
    pages_->addTab(rulePage_, QString());
    recipePage_ = new RecipePage(dialogs_, pages_);
    pages_->addTab(recipePage_, QString());
    previewPage_ = new PreviewPage(dialogs_, pages_);
    pages_->addTab(previewPage_, QString());
    pages_->setCurrentWidget(rulePage_);

    startButton_ = MakeButton(this, "Button1", {8, 536, 225, 25});
    exitButton_ = MakeButton(this, "Button2", {616, 536, 75, 25});

    pictureFrame_ = Place(new QScrollArea(this), "ScrollBox1", {8, 8, 217, 137});
    pictureFrame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pictureFrame_->setFocusPolicy(Qt::NoFocus);  // the picture frame is no Tab stop
    auto* picture = Place(new QLabel(pictureFrame_->viewport()), "Image1", {1, 1, 210, 130});
    picture->setPixmap(QPixmap(QStringLiteral(":/window/images/image1.jpg")));
    picture->setScaledContents(true);

    // The language beside the buttons, named in its own words.
    languageLabel_ = MakeLabel(this, "languageLabel", {384, 540, 96, 17});
    languageLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    languageList_ = MakeList(this, "languageList", {484, 537, 121, 22});
    languageList_->addItem(QStringLiteral("Русский"), WindowLanguage::kRussian);
    languageList_->addItem(QStringLiteral("English"), WindowLanguage::kEnglish);
    languageLabel_->setBuddy(languageList_);

    logPanel_ = new LogPanel(this);
    logPanel_->hide();
}

void TForm1::RetranslateUi() {
    setWindowTitle(tr("Свойства отрядов - пакетный редактор") +
                   QStringLiteral(" UnitBatch v" UNITBATCH_VERSION));
    pages_->setTabText(pages_->indexOf(filterPage_), tr("Фильтр"));
    pages_->setTabText(pages_->indexOf(conditionsPage_), tr("Ещё условия"));
    pages_->setTabText(pages_->indexOf(rulePage_), tr("Функция изменения параметра"));
    pages_->setTabText(pages_->indexOf(recipePage_), tr("Правила"));
    pages_->setTabText(pages_->indexOf(previewPage_), tr("Предпросмотр"));
    FitText(startButton_, run_.Running() ? tr("Остановить") : tr("Приступить к преобразованию"));
    FitText(exitButton_, tr("Выход"));
    languageLabel_->setText(tr("Язык:"));
    // The tab bar's scroll buttons, which Qt names only once, as it makes them.
    for (auto* button : pages_->tabBar()->findChildren<QAbstractButton*>()) {
        if (button->objectName() == QLatin1String("ScrollLeftButton")) {
            button->setAccessibleName(QCoreApplication::translate("QTabBar", "Scroll Left"));
        } else if (button->objectName() == QLatin1String("ScrollRightButton")) {
            button->setAccessibleName(QCoreApplication::translate("QTabBar", "Scroll Right"));
        }
    }
    header_->RetranslateUi();
    filterPage_->RetranslateUi();
    conditionsPage_->RetranslateUi();
    rulePage_->RetranslateUi();
    recipePage_->RetranslateUi();
    previewPage_->RetranslateUi();
    logPanel_->RetranslateUi();
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

void TForm1::SetLanguage(const QString& code) {
    language_.Apply(code);
    languageList_->setCurrentIndex(languageList_->findData(language_.Current()));
    // At once: the windows take the change now, not when the events it
    // posted come.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    if (memory_) memory_->SetLanguage(language_.Current());
}

void TForm1::SetTabOrder() {
    QList<QWidget*> order = header_->TabStops();
    order << pages_ << filterPage_->TabStops() << conditionsPage_->TabStops()
          << rulePage_->TabStops() << recipePage_->TabStops() << previewPage_->TabStops()
          << logPanel_->TabStops();
    order << startButton_ << exitButton_ << languageList_ << pictureFrame_;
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

void TForm1::LoadPreview() { previewPage_->Load(InputPath(header_->PathEdit()->text())); }

void TForm1::OpenFile(const QString& path) {
    header_->PathEdit()->setText(path);
    LoadPreview();
}

void TForm1::RememberIn(QSettings& store) {
    memory_.emplace(store);
    SetLanguage(memory_->Language());
    if (const std::optional<WindowMemory::RememberedRecipe> remembered = memory_->Rules()) {
        recipePage_->ShowRecipe(remembered->recipe, remembered->selected);
    }
    lastFolder_ = memory_->Folder();
    previewPage_->SetWindowGeometry(memory_->PreviewGeometry());
    const QString path = memory_->Path();
    if (!path.isEmpty()) OpenFile(path);
}

void TForm1::Remember() {
    if (!memory_) return;
    memory_->SetPath(header_->PathEdit()->text());
    memory_->SetFolder(lastFolder_);
    memory_->SetRules(CurrentRecipe(), recipePage_->SelectedRow());
    const QByteArray geometry = previewPage_->WindowGeometry();
    if (!geometry.isEmpty()) memory_->SetPreviewGeometry(geometry);
}

void TForm1::ResetSettings() {
    recipePage_->ShowRecipe(Recipe{});
    if (memory_) memory_->ForgetSettings();
}

Recipe TForm1::CurrentRecipe() const { return recipePage_->CurrentRecipe(); }

bool TForm1::OpenRecipe(const QString& path) { return recipePage_->OpenRecipe(path); }

QString TForm1::BrowseFolder() const {
    const QString path = InputPath(header_->PathEdit()->text());
    if (!path.isEmpty()) {
        const QFileInfo typed(path);
        if (typed.isDir()) return typed.absoluteFilePath();
        if (typed.absoluteDir().exists()) return typed.absolutePath();
    }
    if (!lastFolder_.isEmpty()) return lastFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TForm1::BitBtn1Click() {
    const std::optional<QString> chosen = dialogs_.ChooseInputFile(
        this, tr("Открыть export_descr_unit.txt"), QStringLiteral("Export_descr_unit.txt"),
        QStringLiteral("export_descr_unit.txt"), BrowseFolder());
    if (!chosen) return;
    const QFileInfo file(*chosen);
    lastFolder_ = file.absolutePath();
    OpenFile(QDir::toNativeSeparators(file.absoluteFilePath()));
}

void TForm1::Button1Click() {
    if (run_.Running()) {
        run_.Stop();
        return;
    }
    // The path as typed, not trimmed (but without quotes around it); a
    // directory is no input file.
    const QString path = InputPath(header_->PathEdit()->text());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Необходимо указать корректное имя файла"));
        return;
    }

    Remember();
    // The preview waits for the run, and then shows the values it wrote.
    previewPage_->Suspend();
    fileDrop_->SetAccepting(false);
    runPath_ = path;
    logPanel_->StartRun();
    ShowLogPanel(true);
    header_->setEnabled(false);
    exitButton_->setEnabled(false);
    logPanel_->NewConversionButton()->setEnabled(false);
    FitText(startButton_, tr("Остановить"));
    // The engine takes paths as UTF-8 on every platform.
    const Recipe recipe = CurrentRecipe();
    run_.Start(path.toUtf8().toStdString(), recipe.rules, recipe.clamp, *files_, WindowLogWords());
    startButton_->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button2Click() { close(); }

void TForm1::NewConversionClick() {
    // Every setting and the path stay as they are; the log stays until the
    // next run starts.
    ShowLogPanel(false);
    header_->setEnabled(true);
    startButton_->setEnabled(true);
    exitButton_->setEnabled(true);
    header_->PathEdit()->setFocus(Qt::OtherFocusReason);
}

void TForm1::FactionsFromFileClick() {
    const QString path = InputPath(header_->PathEdit()->text());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Необходимо указать корректное имя файла"));
        return;
    }
    const std::optional<std::vector<std::string>> factions = FactionsOfFile(path);
    if (!factions) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Файл не прочитан: %1").arg(path));
        return;
    }
    if (factions->empty()) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("В файле нет ни одной строки ownership с фракцией"));
        return;
    }
    filterPage_->ShowFactions(*factions);
}

void TForm1::ShowLogPanel(bool shown) {
    pages_->setVisible(!shown);
    logPanel_->setVisible(shown);
}

void TForm1::ShowRunOutput(const RunOutput& output) { logPanel_->Show(output); }

void TForm1::RunEnded(const RunEnd& end) {
    // The log never reads as a success when no file was written, nor as a
    // failure to write one when the new file is in place.
    switch (end.outcome) {
        case RunEnd::Outcome::Completed:
            break;
        case RunEnd::Outcome::Failed:
            if (!end.outputInPlace) logPanel_->SayFileNotCreated();
            logPanel_->AddLine(
                (end.outputInPlace ? tr("Файл создан, но: ") : tr("Файл не создан: ")) +
                DecodeUnitText(end.error));
            break;
        case RunEnd::Outcome::Stopped:
            logPanel_->SayFileNotCreated();
            logPanel_->AddLine(tr("Остановлено пользователем: файл не создан"));
            break;
    }
    if (end.outcome == RunEnd::Outcome::Completed || end.outputInPlace) {
        previewPage_->NoteOutputWritten(OutputPathOf(runPath_));
    }
    fileDrop_->SetAccepting(true);
    FitText(startButton_, tr("Приступить к преобразованию"));
    startButton_->setEnabled(false);
    exitButton_->setEnabled(true);
    logPanel_->NewConversionButton()->setEnabled(true);
    // The log, or what follows it when it cannot take the focus.
    FocusFirstTabStop();
    if (!closing_) {
        if (end.outcome == RunEnd::Outcome::Failed) {
            ShowRunError(end.error, end.errorLine);
            // Once the box is closed: "Выход", the way out that is always left,
            // with the focus frame that shows where a key goes.
            setAttribute(Qt::WA_KeyboardFocusChange);
            exitButton_->setFocus(Qt::OtherFocusReason);
        }
        previewPage_->Resume();
    }
    emit RunFinished();
}

void TForm1::ShowRunError(const std::string& message, const std::string& lineText) {
    dialogs_.ShowStopBox(kBoxTitle, ErrorBoxText(message), DecodeUnitText(lineText));
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (run_.Running()) {
        closing_ = true;
        run_.Stop();
        run_.Finish();
        closing_ = false;
    }
    Remember();
    previewPage_->CloseWindow();
    QWidget::closeEvent(event);
}

}  // namespace unitbatch
