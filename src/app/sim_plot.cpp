// The plot is drawn the way the game draws: a small tree of images and labels in an engine
// of its own, painted by the headless canvas into a PNG (the game's font, no other library).
#include "app/sim_plot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "platform/headless_backend.h"
#include "rules/number_format.h"
#include "scenes/scene_kit.h"

namespace gi {

using namespace scene_kit;

namespace {

// Positions are measured from the chart's centre, so the plot area runs from -280 to 280 across
// and from -115 to 115 up.
constexpr float kChartW = 560, kChartH = 230;
constexpr Color kBack{0.09f, 0.08f, 0.13f, 1};
constexpr Color kPanel{0.15f, 0.13f, 0.21f, 1};
constexpr Color kGrid{1, 1, 1, 0.12f};

// value returns the plain number from a row; drawChart takes the logarithm where the chart asks
// for it.
struct Series {
  const char* name;
  Color color;
  std::function<double(const SimRow&)> value;
};

struct Chart {
  const char* title;
  bool logScale;
  std::vector<Series> series;
};

// On a log scale v is the exponent, so 7 becomes 10,000,000 and prints as 10M. Values are rounded
// to whole units: 2,500,000 on a linear axis prints as 3M.
std::string axisText(double v, bool logScale) {
  if (logScale) v = std::pow(10.0, v);
  if (v >= 1e12) return formatGrouped(int64_t(std::llround(v / 1e12))) + "T";
  if (v >= 1e9) return formatGrouped(int64_t(std::llround(v / 1e9))) + "G";
  if (v >= 1e6) return formatGrouped(int64_t(std::llround(v / 1e6))) + "M";
  return formatGrouped(int64_t(std::llround(v)));
}

// A line is a thin rectangle centred between its ends and turned to their angle in degrees. The
// extra half width of length makes neighbouring pieces of a curve overlap at the joints.
void segment(Node& parent, Vec2 a, Vec2 b, Color c, float width) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 0.01f) return;
  ImageView& line = image(parent, "Line", nullptr, {(a.x + b.x) / 2, (a.y + b.y) / 2, 0},
                          {len + width * 0.5f, width}, c);
  line.node().rotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
}

// Finds one range for all series, so they share an axis, then draws the grid and the curves over
// it. rows must not be empty, because the last row gives the length of the time axis.
void drawChart(Node& canvas, const Chart& chart, float centreY, const std::vector<SimRow>& rows) {
  Node& box = child(canvas, chart.title, {20, centreY, 0});
  image(box, "Panel", nullptr, {0, 0, 0}, {kChartW + 100, kChartH + 70}, kPanel).cornerRadius = 12;
  label(box, "Title", chart.title, 22, {-kChartW / 2 + 140, kChartH / 2 + 18, 0}, {300, 30},
        kSoft, TextAlign::Left, true);
  double lo = 1e300, hi = -1e300;
  auto transform = [&](double v) {
    // Values below 1 count as 1, so a zero sits at exponent 0 instead of minus infinity.
    return chart.logScale ? std::log10(std::max(v, 1.0)) : v;
  };
  for (const Series& s : chart.series)
    for (const SimRow& r : rows) {
      lo = std::min(lo, transform(s.value(r)));
      hi = std::max(hi, transform(s.value(r)));
    }
  // Widens to whole decades and keeps at least one: if every value is 100, the range is 2 to 3,
  // and the division by hi - lo stays valid.
  if (chart.logScale) lo = std::floor(lo), hi = std::max(std::ceil(hi), lo + 1);
  // A linear axis includes zero and leaves 5% headroom; a series of zeros still gets a range of 0
  // to 1.
  if (!chart.logScale) lo = std::min(lo, 0.0), hi = std::max(hi * 1.05, lo + 1);
  const double hours = std::max(rows.back().hour, 1e-9);
  // Captures lo and hi by reference, so curves drawn later follow the raised hi of the log grid
  // below. Calling it before that adjustment would put points off the grid.
  auto at = [&](double hour, double v) {
    return Vec2{float(-kChartW / 2 + kChartW * hour / hours),
                float(-kChartH / 2 + kChartH * (transform(v) - lo) / (hi - lo))};
  };
  // Grid: lines across with their values (whole powers of ten on a log scale), and one
  // a time mark along.
  int lines = 4;
  if (chart.logScale) {
    const int decades = int(std::llround(hi - lo));
    // Keeps the grid to five intervals or fewer. Seven decades give a step of 2, hi is raised to
    // lo + 8, and four intervals result, each a whole number of decades.
    const int step = std::max(1, (decades + 4) / 5);
    hi = lo + double(((decades + step - 1) / step) * step);
    lines = int(std::llround((hi - lo) / step));
  }
  for (int i = 0; i <= lines; ++i) {
    const float y = -kChartH / 2 + kChartH * float(i) / float(lines);
    segment(box, {-kChartW / 2, y}, {kChartW / 2, y}, kGrid, 1);
    label(box, "Axis", axisText(lo + (hi - lo) * i / lines, chart.logScale), 15,
          {-kChartW / 2 - 45, y, 0}, {80, 20}, kSoft, TextAlign::Right);
  }
  // The marks split the run evenly rather than falling on whole hours: 24 hours get ten intervals
  // of 2.4 hours.
  const int marks = int(std::min(10.0, std::ceil(hours)));
  for (int i = 0; i <= marks; ++i) {
    const float x = -kChartW / 2 + kChartW * float(i) / float(std::max(1, marks));
    segment(box, {x, -kChartH / 2}, {x, kChartH / 2}, kGrid, 1);
    label(box, "Hour", formatGeneral(float(hours * i / std::max(1, marks))) + "h", 15,
          {x, -kChartH / 2 - 14, 0}, {60, 20}, kSoft, TextAlign::Center);
  }
  // The legend is laid out from the right edge, so walking the series backwards makes the names
  // read in their declared order. It also draws the first series last, on top of the others.
  float legendX = kChartW / 2 - 10;
  for (auto it = chart.series.rbegin(); it != chart.series.rend(); ++it) {
    const Series& s = *it;
    for (size_t i = 1; i < rows.size(); ++i)
      segment(box, at(rows[i - 1].hour, s.value(rows[i - 1])), at(rows[i].hour, s.value(rows[i])),
              s.color, 3);
    label(box, "Legend", s.name, 18, {legendX - 60, kChartH / 2 + 18, 0}, {120, 26}, s.color,
          TextAlign::Right, true);
    legendX -= 130;
  }
}

}  // namespace

// Returns false when there are too few rows, the canvas cannot be created or the picture cannot be
// saved. error may be null.
bool writeSimPlot(const std::string& path, const std::string& title, const std::vector<SimRow>& rows,
                  std::string* error) {
  // A curve needs two samples for its first segment, and this check also guarantees drawChart a
  // last row.
  if (rows.size() < 2) {
    if (error) *error = "nothing to plot: the run is shorter than one sample";
    return false;
  }
  Engine engine;
  std::unique_ptr<HeadlessCanvas> canvas = HeadlessCanvas::create(engine, error);
  if (!canvas) return false;
  engine.setPainter(&canvas->painter());
  Node& root = engine.root().addChild("Canvas");
  image(root, "Back", nullptr, {0, 0, 0}, {720, 1280}, kBack);
  label(root, "Title", "goldiron simulate: " + title, 30, {0, 600, 0}, {680, 44}, kGoldText,
        TextAlign::Center, true);
  const Color gold{1, 0.82f, 0.3f, 1}, blue{0.45f, 0.75f, 1, 1}, red{1, 0.45f, 0.45f, 1},
      green{0.5f, 0.9f, 0.5f, 1};
  const std::vector<Chart> charts = {
      {"level, rank, bosses", false,
       {{"level", blue, [](const SimRow& r) { return double(r.level); }},
        {"rank", red, [](const SimRow& r) { return double(r.rank); }},
        {"bosses", green, [](const SimRow& r) { return double(r.bosses); }}}},
      {"damage per hit (log)", true,
       {{"damage", red, [](const SimRow& r) { return double(r.damage); }}}},
      {"gold, goldiron (log)", true,
       {{"gold", gold, [](const SimRow& r) { return double(r.gold); }},
        {"goldiron", blue, [](const SimRow& r) { return double(r.goldiron); }}}},
      {"kills per minute", false,
       {{"kills/min", green, [](const SimRow& r) { return r.killsPerMinute; }}}},
  };
  // Centres fall at 430, 130, -170 and -470. The step of 300 equals the panel height (230 + 70),
  // so panels stack without a gap; a fifth would run past the background's lower edge at -640.
  float y = 430;
  for (const Chart& c : charts) {
    drawChart(root, c, y, rows);
    y -= 300;
  }
  return canvas->savePng(path, error);
}

}  // namespace gi
