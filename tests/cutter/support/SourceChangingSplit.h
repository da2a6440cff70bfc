#pragma once

#include "cutter/naming/OutputNames.h"
#include "cutter/split/SplitRunner.h"
#include "platform/testing/EventPump.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cutter_test_support {

// What a split told its window.
struct SplitTold {
  std::vector<QString> messages;
  bool finished = false;
  std::optional<QString> abandonedWith;
};

using MovieOpener = std::unique_ptr<platform::EditableMovie> (*)(const std::filesystem::path&);

// Splits source, opened by open, through a split runner and exporter into the
// folders "Out" and "Temp" made beside it; change runs once part 2's movie is
// made, before anything of it is exported. The source is dated an hour back
// first so that a change now shows in its time. parts brings what differs
// between the cutters (part count and length, prefix, extension); the rest of
// the job is filled in here.
inline SplitTold splitChangingAtPartTwo(const std::filesystem::path& source, MovieOpener open,
                                        cutter::SplitJob parts,
                                        std::unique_ptr<cutter::PartExporter> exporter,
                                        const std::function<void()>& change) {
  using namespace std::chrono_literals;
  SplitTold told;
  const std::filesystem::path folder = source.parent_path();
  std::filesystem::last_write_time(source, std::filesystem::file_time_type::clock::now() - 1h);
  std::filesystem::create_directory(folder / "Out");
  std::filesystem::create_directory(folder / "Temp");
  cutter::SplitJob job = std::move(parts);
  job.source = platform::FolderItem(source.string());
  job.sourceIdentity = platform::FileIdentity::of(source);
  job.movie = open(source);
  if (!job.movie) {
    ADD_FAILURE() << "cannot open " << source;
    return told;
  }
  job.partFileName = [prefix = job.prefix, extension = job.extension](int n) {
    return cutter::PartFileName(prefix, n, extension);
  };
  job.folder = platform::FolderItem((folder / "Out").string());
  job.temporaryFolder = platform::FolderItem((folder / "Temp").string());

  cutter::SplitEvents events;
  events.partMovieMade = [&](int n, std::shared_ptr<platform::EditableMovie>) {
    if (n == 2) change();
  };
  events.message = [&](const QString& message) { told.messages.push_back(message); };
  events.finished = [&](int) { told.finished = true; };
  events.abandoned = [&](const QString& message) { told.abandonedWith = message; };
  {
    // Gone (its worker stopped) before told is handed back.
    cutter::SplitRunner runner;
    if (runner.start(std::move(job), std::move(exporter), std::move(events)))
      EXPECT_TRUE(platform::testing::pumpUntil([&] { return !runner.isRunning(); }, 60000));
    else
      ADD_FAILURE() << "the split did not start";
  }
  return told;
}

}  // namespace cutter_test_support
