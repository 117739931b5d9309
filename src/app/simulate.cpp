/*
 * Runs the simulate command from its arguments to its exit code. Options are checked and the
 * output folder is made before the world is built, so a mistake there costs no play time. Each
 * turn of the main loop lets the policy act, advances the world one frame, then shows the result
 * to the event log and the gold ledger before any row is sampled. Two series come out of it:
 * hourly rows for the printed table, and six-minute samples for the CSV file and the plot.
 */
#include "app/simulate.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/sim_events.h"
#include "app/sim_gold.h"
#include "app/sim_plot.h"
#include "app/sim_policies.h"
#include "app/sim_report.h"
#include "app/sim_world.h"
#include "platform/atomic_file.h"
#include "state/manager.h"
#include "state/save_text.h"

namespace gi {

namespace {

struct SimOptions {
  double hours = 10;
  std::string policy = "greedy";
  uint64_t seed = 1;
  std::string outDir;
  std::string tablesDir;
  std::string recordFile;
};

constexpr double kMaxHours = 1000;

// Returns an empty string when every argument was understood, otherwise the message to print.
// Arguments are read as pairs of option and value, and the last of a repeated option wins. The
// missing value is checked before the name, so a lone unknown word is told that it needs a value.
std::string parse(const std::vector<std::string>& args, SimOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return a + " needs a value (see simulate --help)";
    const std::string& v = args[++i];
    if (a == "--hours") {
      double h = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), h);
      // The number must use up the whole text: for "10h" p stops at the h, short of the end.
      // Writing !(h > 0) also refuses NaN, which h <= 0 would let through.
      if (ec != std::errc() || p != v.data() + v.size() || !(h > 0) || h > kMaxHours)
        return "--hours needs a number of hours above 0 and at most 1000, not '" + v + "'";
      o.hours = h;
    } else if (a == "--policy") {
      // This policy is made only to test the name and dropped at once; runSimulate makes the one
      // that plays.
      if (!makePolicy(v)) {
        std::string names;
        for (const std::string& n : policyNames()) names += (names.empty() ? "" : ", ") + n;
        return "unknown policy '" + v + "' (" + names + ")";
      }
      o.policy = v;
    } else if (a == "--seed") {
      // For an unsigned target from_chars accepts no minus sign and reports overflow through ec,
      // so -1 and 18446744073709551616 are both refused.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (ec != std::errc() || p != v.data() + v.size())
        return "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
    } else if (a == "--out") {
      o.outDir = v;
    } else if (a == "--tables") {
      o.tablesDir = v;
    } else if (a == "--record") {
      o.recordFile = v;
    } else {
      return "unknown option '" + a + "' (see simulate --help)";
    }
  }
  return {};
}

// Prints its own error, so a caller only has to return the exit code.
bool writeText(const std::string& path, const std::string& text) {
  std::string error;
  if (writeFileAtomic(path, text.data(), text.size(), &error)) return true;
  std::cerr << "error: cannot write " << path << ": " << error << '\n';
  return false;
}

}  // namespace

std::string simulateUsage() {
  return "usage: goldiron simulate [--hours H] [--policy NAME] [--seed N] [--out DIR] [--tables DIR]\n"
         "  --hours H      hours of game time to play (default 10, at most 1000)\n"
         "  --policy NAME  greedy (default), idle, cheapest or hints\n"
         "  --seed N       seed of the random source (default 1): same seed, same table\n"
         "  --out DIR      also write DIR/NAME.csv (a row every 6 minutes), DIR/NAME.png (the\n"
         "                 curves) and DIR/NAME-events.txt (when levels, bosses and ranks\n"
         "                 were reached), NAME being the policy's\n"
         "  --tables DIR   play with the balance tables in DIR (xml_*.xml) where there are any\n"
         "  --record FILE  play on from the record saved in FILE (a line written by\n"
         "                 --export-save or the record panel's copy) instead of a new one\n";
}

int runSimulate(const std::vector<std::string>& args) {
  // Help is recognised only as the first argument; further on, parse takes the word for an option
  // or a value.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << simulateUsage();
    return 0;
  }
  SimOptions o;
  if (std::string error = parse(args, o); !error.empty()) {
    std::cerr << "error: " << error << '\n';
    return 2;
  }
  if (!o.outDir.empty()) {
    std::error_code ec;
    // A folder that already exists is no error here and leaves ec clear.
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) {
      std::cerr << "error: cannot make " << o.outDir << ": " << ec.message() << '\n';
      return 2;
    }
  }

  // Taken before the world is built, so the reported speed includes setting up and starting the
  // game. A steady clock is not moved by changes to the system time.
  const auto wallStart = std::chrono::steady_clock::now();
  SimWorld world(o.seed, o.tablesDir);
  if (!o.recordFile.empty()) {
    // A little past the longest line a record makes: a longer file is refused, not read whole.
    std::ifstream in(o.recordFile, std::ios::binary);
    // Reading may run past kMaxSaveTextBytes so that an oversized file shows as too long instead
    // of passing as a complete, shorter one.
    std::string text(kMaxSaveTextBytes + 2, '\0');
    if (in) in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits but not the bad bit, so only a
    // failed open or a real read error stops here.
    if (!in.is_open() || in.bad()) {
      std::cerr << "error: cannot read " << o.recordFile << '\n';
      return 2;
    }
    // Drops the zero padding left behind when the file is shorter than the buffer.
    text.resize(size_t(in.gcount()));
    SaveTextRead read = decodeSaveText(text);
    if (!read.ok()) {
      std::cerr << "error: " << o.recordFile << ": " << read.error << '\n';
      return 2;
    }
    world.useRecord(read.record);
  }
  std::string error;
  try {
    if (!world.start(&error)) {
      std::cerr << "error: " << error << '\n';
      return 1;
    }
  } catch (const std::exception& e) {  // a table that cannot be read
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  }
  std::unique_ptr<SimPolicy> policy = makePolicy(o.policy);
  // 60 frames a second for 3600 seconds make 216000 frames, in step with SimWorld::kFrame.
  const int64_t framesPerHour = 60 * 60 * 60;
  // Rounded to whole frames: 1.25 hours are 270000. A tiny value such as 0.000001 hours rounds to
  // 0, and then only the starting row is reported.
  const int64_t total = int64_t(std::llround(o.hours * double(framesPerHour)));
  // Samples every 6 minutes of game time for the curves; the table shows the hours.
  const int64_t framesPerSample = framesPerHour / 10;
  std::vector<SimRow> samples, rows;
  SimEvents events;
  SimGoldLedger ledger;
  // Both observers see the state before the first frame, so the starting row is sampled from a
  // ledger that has already looked at the world.
  events.frame(world.user(), 0);
  ledger.frame(world);
  auto totals = [&] { return SimGoldTotals{ledger.earned(), ledger.fromDuplicates()}; };
  samples.push_back(sampleRow(world.manager(), 0, nullptr, totals()));
  rows.push_back(samples.back());
  // Frame 0 is the starting row above, so counting begins at 1. Time is worked out from the frame
  // number, not added up, which keeps rounding errors from growing over a long run.
  for (int64_t f = 1; f <= total; ++f) {
    policy->frame(world);
    world.frame();
    events.frame(world.user(), double(f) / 60.0);
    ledger.frame(world);
    const double hour = double(f) / double(framesPerHour);
    // The last frame is sampled even off the grid, and the single test adds one row, not two, when
    // it falls on it. sampleRow returns its row before push_back can move the vector, so the
    // pointer to the last element is still good when it is read.
    if (f % framesPerSample == 0 || f == total)
      samples.push_back(sampleRow(world.manager(), hour, &samples.back(), totals()));
    // Compared with the row an hour back and not with the last sample, so rate and gold cover the
    // whole hour. A run of 1.25 hours ends with a row for the last quarter.
    if (f % framesPerHour == 0 || f == total)
      rows.push_back(sampleRow(world.manager(), hour, &rows.back(), totals()));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  std::cout << "policy " << o.policy << ", seed " << o.seed << ", " << o.hours
            << " h of game time\n"
            << formatTable(rows);
  // Flushed so that the table comes out ahead of the timing line and of any error from writing the
  // files.
  std::cout << std::flush;
  // Wall time differs from run to run, so it goes to standard error and the table's output can be
  // compared between runs.
  std::cerr << "simulated " << o.hours << " h of game time (" << total << " frames) in " << wall
            << " s wall: " << std::llround(o.hours * 3600 / wall) << "x real time\n";
  if (!o.outDir.empty()) {
    // Named after the policy, so runs of different policies can share a folder. The files are
    // written in turn, and a failure leaves the earlier ones in place.
    const std::string base = o.outDir + "/" + o.policy;
    if (!writeText(base + ".csv", formatCsv(samples))) return 2;
    if (!writeText(base + "-events.txt", events.text())) return 2;
    if (!writeSimPlot(base + ".png", o.policy, samples, &error)) {
      std::cerr << "error: " << error << '\n';
      return 2;
    }
  }
  return 0;
}

}  // namespace gi
