#include "cutter/mainwindow/MainWin.h"

#include "cutter/aboutwindow/AboutWin.h"
#include "cutter/markers/MovieWin.h"
#include "cutter/prefswindow/PrefsWin.h"
#include "cutter/split/SoundOutputTypes.h"
#include "cutter/windowbase/CutterMenuBar.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "cutter/windowbase/Pictures.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Application.h"
#include "platform/core/Strings.h"

#include <QPointer>

namespace cutter {
namespace {

// File types a drop may carry; names that the program does not register admit
// nothing.
const QString kDropTypes = QStringLiteral(
    "application/protools;video/quicktime;audio/aiff;audio/wav;audio/x-sd2;audio/x-wav;"
    "audio/x-aiff");

const QString kNoticeLine = QStringLiteral("Quillmark by Talvenor Ltd. All rights reserved.");

platform::WindowDesign design() {
  return {
      .title = ProgramState::current().edition().programCaption,
      .width = 400,
      .height = 500,
      .placement = platform::Placement::MainScreenCentred,
      .visible = true,
      .closeButton = true,
      .minimizeButton = true,
      .maximizeButton = true,
      .resizable = false,
      .menuBarVisible = true,
      .tabsInLayoutOrder = true,
  };
}

template <class T>
T* arial(T* control, int points = 12) {
  control->SetFont(QStringLiteral("Arial"), points);
  return control;
}

platform::StaticText* label(platform::Container& in, const QString& name, platform::Rect frame,
                            const QString& text) {
  return arial(new platform::StaticText(in, name, frame, text));
}

platform::EditField* readOnlyField(platform::Container& in, const QString& name,
                                   platform::Rect frame, const QString& helpTag) {
  auto* field = arial(new platform::EditField(in, name, frame));
  field->SetReadOnly(true);
  field->SetBorder(true);
  field->SetTextColor(Qt::black);
  field->SetHelpTag(helpTag);
  return field;
}

platform::PushButton* button(platform::Container& in, const QString& name, platform::Rect frame,
                             const QString& caption, const QString& helpTag) {
  auto* pushButton = arial(new platform::PushButton(in, name, frame, caption));
  if (!helpTag.isEmpty()) pushButton->SetHelpTag(helpTag);
  return pushButton;
}

}  // namespace

namespace {

QPointer<MainWin>& currentMainWin() {
  static QPointer<MainWin> current;
  return current;
}

std::function<MainWin*()>& mainWinFactory() {
  static std::function<MainWin*()> make = [] { return new MainWin(); };
  return make;
}

}  // namespace

MainWin& MainWin::instance() {
  if (!exists()) {
    MainWin* window = mainWinFactory()();
    currentMainWin() = window;
    window->runOpenSequence();
  }
  return *currentMainWin();
}

bool MainWin::exists() {
  const QPointer<MainWin>& current = currentMainWin();
  return !current.isNull() && !current->IsClosed();
}

void MainWin::setFactory(std::function<MainWin*()> make) { mainWinFactory() = std::move(make); }

MainWin::MainWin() : platform::Window(design()) {
  setMainWindowFinder([]() -> MainWindowReach* { return existing(); });
  PrefsWin::SettingsClosed = [] {
    if (MainWin* main = existing()) {
      main->showViewCaption();
      main->Refresh();
    }
  };
  createControls();
  bindHandlers();
  AddMenuHandlers();
  connect(&ProgramState::current().settings(), &Settings::changed, this,
          [this] { refreshSummary(); });
}

MainWin::~MainWin() { stopSplit(); }

void MainWin::createControls() {
  SetMenuBar(&CutterMenuBar::instance());
  platform::Container& window = *this;

  SourceGroup = arial(new platform::GroupBox(window, "SourceGroup", {20, 10, 360, 120}));
  FileNameLabel = label(*SourceGroup, "FileNameLabel", {30, 26, 120, 20}, "File Name:");
  FilenameField =
      readOnlyField(*SourceGroup, "FilenameField", {150, 25, 220, 22}, "Name of file to split.");
  LengthLabel = label(*SourceGroup, "LengthLabel", {30, 61, 120, 20}, "Length (seconds):");
  DurationField =
      readOnlyField(*SourceGroup, "DurationField", {150, 60, 220, 22}, "Length of file to split.");
  MakeFilesLabel = label(*SourceGroup, "MakeFilesLabel", {30, 96, 120, 20}, "Make files:");
  FileCountField = readOnlyField(*SourceGroup, "FileCountField", {150, 95, 220, 22},
                                 "The number of files that will be made.");

  SourceButtonsGroup =
      arial(new platform::GroupBox(window, "SourceButtonsGroup", {20, 145, 360, 40}));
  PBOpen = button(*SourceButtonsGroup, "PBOpen", {30, 153, 69, 22}, "Open", "Open a file to split");
  PBMake =
      button(*SourceButtonsGroup, "PBMake", {121, 153, 69, 22}, "Make", "Split the selected file");
  PBMake->SetDefault(true);
  PBMake->SetEnabled(false);
  PBClear = button(*SourceButtonsGroup, "PBClear", {211, 153, 69, 22}, "Clear", "Reset Quillmark");
  PBView = button(*SourceButtonsGroup, "PBView", {301, 153, 69, 22}, "Preview",
                  "Display and hide preview or marker window");
  PBView->SetEnabled(false);

  OutputSettingsGroup = arial(new platform::GroupBox(window, "OutputSettingsGroup",
                                                     {20, 200, 360, 175}, "Output Settings"));
  SplitLabel = label(*OutputSettingsGroup, "SplitLabel", {30, 225, 60, 20}, "Split:");
  TimeSetField = label(*OutputSettingsGroup, "TimeSetField", {100, 225, 270, 20}, {});
  FilesLabel = label(*OutputSettingsGroup, "FilesLabel", {30, 255, 60, 20}, "Files:");
  FileSetField = label(*OutputSettingsGroup, "FileSetField", {100, 255, 270, 20}, {});
  FoldersLabel = label(*OutputSettingsGroup, "FoldersLabel", {30, 285, 60, 20}, "Folders:");
  FoldSetField = label(*OutputSettingsGroup, "FoldSetField", {100, 285, 270, 20}, {});
  DateLabel = label(*OutputSettingsGroup, "DateLabel", {30, 315, 60, 20}, "Date:");
  DateSetField = label(*OutputSettingsGroup, "DateSetField", {100, 315, 270, 20}, {});
  FileTypeLabel = label(*OutputSettingsGroup, "FileTypeLabel", {30, 345, 60, 20}, "File type:");
  TypeMenu = new platform::PopupMenu(*OutputSettingsGroup, "TypeMenu", {100, 345, 100, 20});
  TypeMenu->SetFont(QStringLiteral("System"), 12);
  for (const SoundOutputRow& row : soundOutputRows()) {
    TypeMenu->AddRow(
        QString::fromUtf8(row.menuText.data(), static_cast<qsizetype>(row.menuText.size())));
  }
  TypeMenu->SetListIndex(0);
  TypeMenu->SetHelpTag(QStringLiteral("The file type to export to"));
  TypeMenu->SetEnabled(false);

  ProgressGroup = new platform::GroupBox(window, "ProgressGroup", {20, 385, 360, 30});
  ProgressGroup->SetFont(QStringLiteral("System"), 12);
  SplitProgressBar =
      new platform::ProgressBar(*ProgressGroup, "SplitProgressBar", {30, 394, 340, 16});
  SplitProgressBar->SetMaximum(100);
  SplitProgressBar->SetValue(0);
  SplitProgressBar->SetHelpTag(QStringLiteral("\"Make\" progress."));

  AboutIcon = new platform::Canvas(window, "AboutIcon", {30, 425, 64, 64});
  AboutIcon->SetBackdrop(audioCutterIcon());
  AboutIcon->SetHelpTag(QStringLiteral("Click for About Quillmark..."));
  NoticeText = label(window, "NoticeText", {110, 425, 270, 20}, kNoticeLine);
  NoticeText->SetFont(QStringLiteral("Arial"), 10);
  NoticeText->SetAlignment(platform::TextAlign::Center);
  NoticeText->SetMultiline(true);

  ProgramButtonsGroup =
      arial(new platform::GroupBox(window, "ProgramButtonsGroup", {110, 449, 270, 40}));
  PBAbout = button(*ProgramButtonsGroup, "PBAbout", {121, 457, 69, 22}, "About", {});
  PBAbout->SetVisible(false);
  PBSettings = button(*ProgramButtonsGroup, "PBSettings", {211, 457, 69, 22}, "Settings",
                      "Show the settings");
  PBQuit = button(*ProgramButtonsGroup, "PBQuit", {301, 457, 69, 22}, "Quit", "Quit Quillmark...");
}

void MainWin::bindHandlers() {
  PBOpen->Action = [this] { PBOpen_Action(); };
  PBMake->Action = [this] { PBMake_Action(); };
  PBQuit->Action = [this] { PBQuit_Action(); };
  PBView->Open = [this] { PBView_Open(); };
  PBView->Action = [this] { PBView_Action(); };
  PBClear->Action = [this] { PBClear_Action(); };
  AboutIcon->MouseDown = [this](int x, int y) { return AboutIcon_MouseDown(x, y); };
  PBSettings->Action = [this] { PBSettings_Action(); };
  TypeMenu->Change = [this] { TypeMenu_Change(); };
  TypeMenu->Open = [this] { TypeMenu_Open(); };
  VersionSocket.PageReceived = [this](std::string url, int status, std::string content) {
    VersionSocket_PageReceived(url, status, content);
  };
  PBAbout->Action = [this] { PBAbout_Action(); };

  Open = [this] { MainWin_Open(); };
  Activate = [this] { MainWin_Activate(); };
  Closing = [this] { MainWin_Close(); };
  EnableMenuItems = [this] { MainWin_EnableMenuItems(); };
  DropObject = [this](platform::FolderItem file) { MainWin_DropObject(file); };
  // Quitting stops a running split before the windows go.
  CancelClose = [this](bool appQuitting) {
    if (appQuitting) stopSplit();
    return false;
  };
}

void MainWin::AddMenuHandlers() {
  AddMenuHandler(QStringLiteral("AboutMenu"), [this] { return _AboutMenu_Action(); });
}

// ---- Window events ----

void MainWin::MainWin_Open() {
  PBAbout->SetVisible(true);
  AcceptFileDrop(kDropTypes);
  nextFolderNumber = 1;
  UpdateMenus();
  splitPrefix = ProgramState::current().settings().value().filePrefix;
  refreshSummary();
  sendVersionRequest();
  if (const platform::FolderItem file = fileFromCommandLine()) openSource(file);
}

platform::FolderItem MainWin::fileFromCommandLine() {
  const std::vector<std::string>& files = ProgramState::current().filesNamedAtStart();
  return files.empty() ? platform::FolderItem() : platform::FolderItem(files.front());
}

void MainWin::MainWin_Activate() {
  PBAbout->SetVisible(true);
  AcceptFileDrop(kDropTypes);
}

void MainWin::MainWin_Close() {
  stopSplit();
  platform::Application::instance()->Quit();
}

void MainWin::MainWin_EnableMenuItems() {
  if (platform::MenuItem* about = AboutMenu()) about->SetEnabled(true);
}

bool MainWin::_AboutMenu_Action() {
  AboutWin::instance().ShowModalWithin(*this);
  return false;
}

// ---- Menu items ----

namespace {
platform::MenuItem* menuItem(const platform::Window& window, const char* name) {
  platform::MenuBar* bar = window.CurrentMenuBar();
  return bar != nullptr ? bar->Find(QString::fromLatin1(name)) : nullptr;
}
}  // namespace

platform::MenuItem* MainWin::AboutMenu() const { return menuItem(*this, "AboutMenu"); }
platform::MenuItem* MainWin::FileQuit() const { return menuItem(*this, "FileQuit"); }

// ---- Buttons ----

void MainWin::PBQuit_Action() { platform::Application::instance()->Quit(); }

void MainWin::PBView_Open() { showViewCaption(); }

void MainWin::PBView_Action() {
  if (!platform::equalsIgnoreCase(PBView->Caption().toStdString(), "Close")) {
    if (!sourceFile) return;
    MovieWin& editor = MovieWin::instance();
    editor.SetTitle(QString::fromStdString(sourceFile.DisplayName()));
    editor.ShowWithin(*this);
    PBView->SetCaption(QStringLiteral("Close"));
    return;
  }
  // Closing the editor this way hands no markers over.
  if (MovieWin::exists()) {
    MovieWin& editor = MovieWin::instance();
    editor.PreviewPlayer->Stop();
    editor.Close();
  }
  showViewCaption();
}

void MainWin::showViewCaption() {
  const bool byTime = ProgramState::current().settings().value().splitMode == SplitMode::ByTime;
  PBView->SetCaption(byTime ? QStringLiteral("Preview") : QStringLiteral("Markers"));
}

void MainWin::PBClear_Action() { clearSource(); }

bool MainWin::AboutIcon_MouseDown(int, int) {
  AboutWin::instance().ShowWithin(*this);
  return false;
}

void MainWin::PBSettings_Action() { PrefsWin::instance().ShowModal(); }

void MainWin::PBAbout_Action() { AboutWin::instance().ShowWithin(*this); }

void MainWin::TypeMenu_Open() { TypeMenu->SetEnabled(true); }

void MainWin::TypeMenu_Change() { refreshSummary(); }

// ---- Resets ----

void MainWin::clearSource() {
  if (platform::equalsIgnoreCase(PBView->Caption().toStdString(), "Close")) {
    if (MovieWin::exists()) {
      MovieWin& editor = MovieWin::instance();
      editor.PreviewPlayer->Stop();
      editor.PreviewPlayer->SetMovie(nullptr);
      editor.Close();
    }
    showViewCaption();
  }
  for (platform::StaticText* row : {TimeSetField, FileSetField, FoldSetField}) row->SetText({});
  resetForNewSource();
  ProgramState::current().setMarkersHandedOver({});
  sourceFile = {};
  sourceMovie.reset();
  refreshSummary();
}

void MainWin::restoreAfterSplit() {
  PBClear->SetEnabled(true);
  PBView->SetEnabled(true);
  PBMake->SetEnabled(true);
  PBMake->SetDefault(true);
  PBSettings->SetEnabled(true);
  SplitProgressBar->SetValue(0);
  PBQuit->SetEnabled(true);
}

}  // namespace cutter
