#include "cutter/mainwindow/MainWin.h"

#include "cutter/core/AboutWin.h"
#include "cutter/core/App.h"
#include "cutter/core/MenuBar1.h"
#include "cutter/core/Pictures.h"
#include "cutter/core/PrefsWin.h"
#include "cutter/markers/MovieWin.h"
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
  platform::WindowDesign d;
  d.title = App::instance().edition.programCaption;
  d.width = 400;
  d.height = 500;
  d.placement = platform::Placement::MainScreenCentred;
  d.visible = true;
  d.closeButton = true;
  d.minimizeButton = true;
  d.maximizeButton = true;
  d.resizable = false;
  d.menuBarVisible = true;
  return d;
}

QString viewCaption() {
  return App::instance().splitmode == 0 ? QStringLiteral("Preview") : QStringLiteral("Markers");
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
  _CreateControls0();
  bindHandlers();
  AddMenuHandlers();
}

MainWin::~MainWin() { stopSplit(); }

void MainWin::_CreateControls0() {
  SetMenuBar(&MenuBar1::instance());
  platform::Container& window = *this;

  GroupBox1 = arial(new platform::GroupBox(window, "GroupBox1", {20, 10, 360, 120}));
  StaticText1 = label(*GroupBox1, "StaticText1", {30, 26, 120, 20}, "File Name:");
  FilenameField =
      readOnlyField(*GroupBox1, "FilenameField", {150, 25, 220, 22}, "Name of file to split.");
  StaticText2 = label(*GroupBox1, "StaticText2", {30, 61, 120, 20}, "Length (seconds):");
  DurationField =
      readOnlyField(*GroupBox1, "DurationField", {150, 60, 220, 22}, "Length of file to split.");
  StaticText3 = label(*GroupBox1, "StaticText3", {30, 96, 120, 20}, "Make files:");
  FileCountField = readOnlyField(*GroupBox1, "FileCountField", {150, 95, 220, 22},
                                 "The number of files that will be made.");

  GroupBox3 = arial(new platform::GroupBox(window, "GroupBox3", {20, 145, 360, 40}));
  PBOpen = button(*GroupBox3, "PBOpen", {30, 153, 69, 22}, "Open", "Open a file to split");
  PBMake = button(*GroupBox3, "PBMake", {121, 153, 69, 22}, "Make", "Split the selected file");
  PBMake->SetDefault(true);
  PBMake->SetEnabled(false);
  PBClear = button(*GroupBox3, "PBClear", {211, 153, 69, 22}, "Clear", "Reset Quillmark");
  PBView = button(*GroupBox3, "PBView", {301, 153, 69, 22}, "Preview",
                  "Display and hide preview or marker window");
  PBView->SetEnabled(false);

  GroupBox2 =
      arial(new platform::GroupBox(window, "GroupBox2", {20, 200, 360, 175}, "Output Settings"));
  StaticText7 = label(*GroupBox2, "StaticText7", {30, 225, 60, 20}, "Split:");
  TimeSetField = label(*GroupBox2, "TimeSetField", {100, 225, 270, 20}, {});
  StaticText4 = label(*GroupBox2, "StaticText4", {30, 255, 60, 20}, "Files:");
  FileSetField = label(*GroupBox2, "FileSetField", {100, 255, 270, 20}, {});
  StaticText6 = label(*GroupBox2, "StaticText6", {30, 285, 60, 20}, "Folders:");
  FoldSetField = label(*GroupBox2, "FoldSetField", {100, 285, 270, 20}, {});
  StaticText8 = label(*GroupBox2, "StaticText8", {30, 315, 60, 20}, "Date:");
  DateSetField = label(*GroupBox2, "DateSetField", {100, 315, 270, 20}, {});
  StaticText9 = label(*GroupBox2, "StaticText9", {30, 345, 60, 20}, "File type:");
  TypeMenu = new platform::PopupMenu(*GroupBox2, "TypeMenu", {100, 345, 100, 20});
  TypeMenu->SetFont(QStringLiteral("System"), 12);
  TypeMenu->AddRows({QStringLiteral("AIFF"), QStringLiteral("WAV")});
  TypeMenu->SetListIndex(0);
  TypeMenu->SetHelpTag(QStringLiteral("The file type to export to"));
  TypeMenu->SetEnabled(false);

  GroupBox4 = new platform::GroupBox(window, "GroupBox4", {20, 385, 360, 30});
  GroupBox4->SetFont(QStringLiteral("System"), 12);
  ProgressBar1 = new platform::ProgressBar(*GroupBox4, "ProgressBar1", {30, 394, 340, 16});
  ProgressBar1->SetMaximum(100);
  ProgressBar1->SetValue(0);
  ProgressBar1->SetHelpTag(QStringLiteral("\"Make\" progress."));

  Canvas1 = new platform::Canvas(window, "Canvas1", {30, 425, 64, 64});
  Canvas1->SetBackdrop(Quillmarkicon());
  Canvas1->SetHelpTag(QStringLiteral("Click for About Quillmark..."));
  StaticText5 = label(window, "StaticText5", {110, 425, 270, 20}, kNoticeLine);
  StaticText5->SetFont(QStringLiteral("Arial"), 10);
  StaticText5->SetAlignment(platform::TextAlign::Center);
  StaticText5->SetMultiline(true);

  GroupBox5 = arial(new platform::GroupBox(window, "GroupBox5", {110, 449, 270, 40}));
  PBAbout = button(*GroupBox5, "PBAbout", {121, 457, 69, 22}, "About", {});
  PBAbout->SetVisible(false);
  PBSet = button(*GroupBox5, "PBSet", {211, 457, 69, 22}, "Settings", "Show the settings");
  PBQuit = button(*GroupBox5, "PBQuit", {301, 457, 69, 22}, "Quit", "Quit Quillmark...");
}

void MainWin::bindHandlers() {
  PBOpen->Action = [this] { PBOpen_Action(); };
  PBMake->Action = [this] { PBMake_Action(); };
  PBQuit->Action = [this] { PBQuit_Action(); };
  PBView->Open = [this] { PBView_Open(); };
  PBView->Action = [this] { PBView_Action(); };
  PBClear->Action = [this] { PBClear_Action(); };
  Canvas1->MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
  PBSet->Action = [this] { PBSet_Action(); };
  TypeMenu->Change = [this] { TypeMenu_Change(); };
  TypeMenu->Open = [this] { TypeMenu_Open(); };
  TCPSocket1.PageReceived = [this](std::string url, int status, std::string content) {
    TCPSocket1_PageReceived(url, status, content);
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
  projects = 1;
  UpdateMenus();
  lengthunit = App::instance().PrefTimeUnit;
  FilePrefix = App::instance().PrefOutputFileName;
  UpdateSettings(App::instance().PrefTimeUnit);
  sendVersionRequest();
  if (const platform::FolderItem file = fileFromCommandLine()) openSource(file);
}

platform::FolderItem MainWin::fileFromCommandLine() {
  const std::vector<std::string>& files = App::instance().commandLineFiles;
  return files.empty() ? platform::FolderItem() : platform::FolderItem(files.front());
}

void MainWin::MainWin_Activate() {
  PBAbout->SetVisible(true);
  AcceptFileDrop(kDropTypes);
}

void MainWin::MainWin_Close() {
  stopSplit();
  App::instance().Quit();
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

platform::MenuItem* MainWin::EditMenu() const { return menuItem(*this, "EditMenu"); }
platform::MenuItem* MainWin::AboutMenu() const { return menuItem(*this, "AboutMenu"); }
platform::MenuItem* MainWin::EditClear() const { return menuItem(*this, "EditClear"); }
platform::MenuItem* MainWin::EditPaste() const { return menuItem(*this, "EditPaste"); }
platform::MenuItem* MainWin::EditCopy() const { return menuItem(*this, "EditCopy"); }
platform::MenuItem* MainWin::EditCut() const { return menuItem(*this, "EditCut"); }
platform::MenuItem* MainWin::UntitledMenu0() const { return menuItem(*this, "UntitledMenu0"); }
platform::MenuItem* MainWin::EditUndo() const { return menuItem(*this, "EditUndo"); }
platform::MenuItem* MainWin::FileMenu() const { return menuItem(*this, "FileMenu"); }
platform::MenuItem* MainWin::FileQuit() const { return menuItem(*this, "FileQuit"); }
platform::MenuItem* MainWin::UntitledMenu1() const { return menuItem(*this, "UntitledMenu1"); }

// ---- Buttons ----

void MainWin::PBQuit_Action() { App::instance().Quit(); }

void MainWin::PBView_Open() { PBView->SetCaption(viewCaption()); }

void MainWin::PBView_Action() {
  if (!platform::equalsIgnoreCase(PBView->Caption().toStdString(), "Close")) {
    if (!Filein) return;
    MovieWin& editor = MovieWin::instance();
    editor.SetTitle(QString::fromStdString(Filein.DisplayName()));
    editor.ShowWithin(*this);
    PBView->SetCaption(QStringLiteral("Close"));
    return;
  }
  // Closing the editor this way hands no markers over.
  if (MovieWin::exists()) {
    MovieWin& editor = MovieWin::instance();
    editor.MoviePlayer1->Stop();
    editor.Close();
  }
  PBView->SetCaption(viewCaption());
}

void MainWin::PBClear_Action() { doClear(); }

bool MainWin::Canvas1_MouseDown(int, int) {
  AboutWin::instance().ShowWithin(*this);
  return false;
}

void MainWin::PBSet_Action() { PrefsWin::instance().ShowModal(); }

void MainWin::PBAbout_Action() { AboutWin::instance().ShowWithin(*this); }

void MainWin::TypeMenu_Open() { TypeMenu->SetEnabled(true); }

void MainWin::TypeMenu_Change() { UpdateSettings(App::instance().PrefTimeUnit); }

// ---- Resets ----

void MainWin::doClear() {
  if (platform::equalsIgnoreCase(PBView->Caption().toStdString(), "Close")) {
    if (MovieWin::exists()) {
      MovieWin& editor = MovieWin::instance();
      editor.MoviePlayer1->Stop();
      editor.MoviePlayer1->SetMovie(nullptr);
      editor.Close();
    }
    PBView->SetCaption(viewCaption());
  }
  for (platform::StaticText* row : {TimeSetField, FileSetField, FoldSetField}) row->SetText({});
  resetForNewSource();
  App::instance().markers.clear();
  Filein = {};
  MovieIn.reset();
  UpdateSettings(App::instance().PrefTimeUnit);
}

void MainWin::doResetWin() {
  PBClear->SetEnabled(true);
  PBView->SetEnabled(true);
  PBMake->SetEnabled(true);
  PBMake->SetDefault(true);
  PBSet->SetEnabled(true);
  ProgressBar1->SetValue(0);
  PBQuit->SetEnabled(true);
}

}  // namespace cutter
