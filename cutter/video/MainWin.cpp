#include "cutter/video/MainWin.h"

#include "cutter/app/App.h"
#include "cutter/video/Pictures.h"
#include "cutter/videonaming/VideoFileTypes.h"
#include "cutter/videonaming/VideoOutputTypes.h"
#include "platform/ui/Dialogs.h"

namespace cutter::video {
namespace {

const QString kFrameSizes[] = {QStringLiteral("Default (same as input)"),
                               QStringLiteral("640 x 480"), QStringLiteral("480 x 360"),
                               QStringLiteral("320 x 240"), QStringLiteral("160 x 120")};

}  // namespace

MainWin::MainWin() {
  // The shared window's handlers that the video cutter replaces go first, so
  // that filling the menus below already runs the video handlers.
  bindVideoHandlers();
  layOut();
}

MainWin::~MainWin() { stopSplit(); }

MainWin& MainWin::instance() { return dynamic_cast<MainWin&>(cutter::MainWin::instance()); }

void MainWin::layOut() {
  SetTitle(QStringLiteral("Quillmark Video"));
  SetHeight(480);

  SourceGroup->SetBounds({20, 10, 360, 110});
  FileNameLabel->SetBounds({30, 20, 120, 20});
  FilenameField->SetBounds({150, 19, 220, 22});
  LengthLabel->SetBounds({30, 55, 120, 20});
  DurationField->SetBounds({150, 54, 220, 22});
  MakeFilesLabel->SetBounds({30, 90, 120, 20});
  FileCountField->SetBounds({150, 89, 220, 22});

  SourceButtonsGroup->SetBounds({20, 129, 360, 40});
  PBOpen->SetBounds({30, 137, 69, 22});
  PBMake->SetBounds({121, 137, 69, 22});
  PBClear->SetBounds({211, 137, 69, 22});
  PBView->SetBounds({301, 137, 69, 22});
  PBView->SetHelpTag(QStringLiteral("Display/hide preview"));

  OutputSettingsGroup->SetBounds({20, 175, 360, 183});
  OutputSettingsGroup->SetCaption(QStringLiteral("Output File Settings"));
  SplitLabel->SetBounds({30, 200, 60, 20});
  TimeSetField->SetBounds({100, 200, 270, 20});
  FilesLabel->SetBounds({30, 225, 60, 20});
  FileSetField->SetBounds({100, 225, 270, 20});
  FoldersLabel->SetBounds({30, 250, 60, 20});
  FoldSetField->SetBounds({100, 250, 270, 20});
  DateLabel->SetBounds({30, 275, 60, 20});
  DateSetField->SetBounds({100, 275, 270, 20});
  FileTypeLabel->SetBounds({30, 300, 78, 20});
  FileTypeLabel->SetText(QStringLiteral("Output Type:"));
  TypeMenu->SetBounds({137, 298, 215, 20});
  TypeMenu->SetHelpTag({});
  TypeMenu->RemoveAllRows();
  for (const ExporterRow& row : exporterRows()) {
    TypeMenu->AddRow(
        QString::fromUtf8(row.menuText.data(), static_cast<qsizetype>(row.menuText.size())));
  }
  TypeMenu->SetListIndex(0);
  TypeMenu->SetEnabled(true);
  DimensionsLabel = new platform::StaticText(*OutputSettingsGroup, "DimensionsLabel",
                                             {30, 325, 65, 20}, QStringLiteral("Dimensions:"));
  DimensionsLabel->SetFont(QStringLiteral("Arial"), 12);
  DimensionMenu =
      new platform::PopupMenu(*OutputSettingsGroup, "DimensionMenu", {137, 323, 215, 20});
  DimensionMenu->SetFont(QStringLiteral("System"), 12);
  for (const QString& size : kFrameSizes) DimensionMenu->AddRow(size);
  DimensionMenu->SetListIndex(0);

  ProgressGroup->SetBounds({20, 370, 360, 30});
  SplitProgressBar->SetBounds({30, 379, 339, 12});
  AboutIcon->SetBounds({30, 405, 64, 64});
  AboutIcon->SetBackdrop(videoCutterIcon());
  AboutIcon->SetHelpTag({});
  NoticeText->SetBounds({110, 405, 270, 20});

  ProgramButtonsGroup->SetBounds({110, 429, 270, 40});
  PBAbout->SetBounds({122, 437, 69, 22});
  PBAbout->SetHelpTag(QStringLiteral("About Quillmark..."));
  PBAbout->SetVisible(true);
  PBSettings->SetBounds({211, 437, 69, 22});
  PBSettings->SetHelpTag({});
  PBQuit->SetBounds({301, 437, 69, 22});

  ExportProgressTimer.SetPeriod(1000);
  ExportProgressTimer.SetMode(platform::Timer::kModeOff);
}

void MainWin::bindVideoHandlers() {
  PBOpen->Open = [this] { PBOpen_Open(); };
  PBOpen->Action = [this] { PBOpen_Action(); };
  PBMake->Action = [this] { PBMake_Action(); };
  PBView->Open = nullptr;
  TypeMenu->Open = nullptr;
  TypeMenu->Change = [this] { TypeMenu_Change(); };
  ExportProgressTimer.Action = [this] { ExportProgressTimer_Action(); };
  Open = [this] { MainWin_Open(); };
  Activate = [this] { MainWin_Activate(); };
}

void MainWin::MainWin_Open() {
  AcceptFileDrop(QString::fromLatin1(kVideoTypes));
  nextFolderNumber = 1;
  UpdateMenus();
  const cutter::App& app = cutter::App::instance();
  splitPrefix = app.settings().value().filePrefix;
  refreshSummary();
  sendVersionRequest();
  if (const platform::FolderItem file = fileFromCommandLine()) openSource(file);
}

void MainWin::openSource(const platform::FolderItem& file) {
  if (splitting_) return;
  Opened opened = openClip(file, Intake::Dialog);
  if (!opened.movie) {
    // Refused before anything changed: the loaded source and its summary stay.
    platform::MsgBox(opened.refusal);
    return;
  }
  take(file, std::move(opened.movie), Intake::Dialog);
  Refresh();
  refreshSummary();
}

void MainWin::MainWin_Activate() { AcceptFileDrop(QString::fromLatin1(kVideoTypes)); }

void MainWin::PBOpen_Open() { partExtension = ".mov"; }

void MainWin::TypeMenu_Change() {
  // The summary does not depend on the export type: only the extension changes.
  if (const auto extension = extensionFor(TypeMenu->Text().toStdString()))
    partExtension = *extension;
}

}  // namespace cutter::video
