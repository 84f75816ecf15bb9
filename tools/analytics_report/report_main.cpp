// Draws the ready analytics queries of tools/analytics/queries as charts in one PNG:
//   dorvela_analytics_report --endpoint http://127.0.0.1:8123/ --out report.png [--queries DIR]
// The endpoint is ClickHouse's HTTP address (an upload endpoint's query part is ignored).

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "build_paths.h"
#include "chart_canvas.h"
#include "platform/net/http_client.h"

namespace {

using Rows = std::vector<nlohmann::json>;

// An empty endpoint or out means that the option was not given; queries falls back to the
// directory fixed at build time.
struct Options {
    std::string endpoint;
    std::string out;
    std::string queries = DORVELA_QUERY_DIR;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Arguments are read as pairs of flag and value, and a repeated flag keeps its last value. A
    // final flag without a value is not read, so a trailing --out leaves out empty and ends in the
    // usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--endpoint")
            options.endpoint = argv[i + 1];
        else if (flag == "--out")
            options.out = argv[i + 1];
        else if (flag == "--queries")
            options.queries = argv[i + 1];
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    if (options.endpoint.empty() || options.out.empty())
        throw std::invalid_argument(
            "usage: dorvela_analytics_report --endpoint URL --out FILE.png [--queries DIR]");
    // Without a question mark find returns npos, and substr then keeps the whole string.
    options.endpoint = options.endpoint.substr(0, options.endpoint.find('?'));
    return options;
}

// The rows of one ready query, each a JSON object by column name.
Rows Run(const Options& options, const std::string& name) {
    std::ifstream file(options.queries + "/" + name + ".sql");
    if (!file) throw std::runtime_error("no query " + options.queries + "/" + name + ".sql");
    std::stringstream sql;
    // The format clause starts on a new line so that a closing line comment in the file cannot
    // swallow it. The query files must therefore not bring a FORMAT clause of their own.
    sql << file.rdbuf() << "\nFORMAT JSON";
    platform::HttpLimits limits;
    limits.maxBodyBytes = 32 << 20;
    limits.totalTimeoutMs = 60000;
    const platform::HttpResult result =
        platform::HttpClient::Send({options.endpoint, true, sql.str(), {}}, limits);
    if (!result.ok) throw std::runtime_error(name + ": " + result.error);
    // ClickHouse puts the rows under "data", next to its metadata. A reply that is not JSON, or
    // has no such array, throws here.
    return nlohmann::json::parse(result.body)["data"].get<Rows>();
}

// ClickHouse quotes 64-bit integers in JSON; every number is read either way.
double Value(const nlohmann::json& cell) {
    // A quoted "42" and a plain 42 both give 42.0. A null cell is neither and throws.
    return cell.is_string() ? std::stod(cell.get<std::string>()) : cell.get<double>();
}

// Strings are taken as they are, because dump would put quotation marks around them.
std::string Textof(const nlohmann::json& cell) {
    return cell.is_string() ? cell.get<std::string>() : cell.dump();
}

// Rows of (group, series, value) as grouped bars: groups along the axis, one bar per series.
void DrawPivot(ChartCanvas& canvas, const ChartCanvas::Rect& area, const Rows& rows,
               const char* group, const char* series, const char* value) {
    // Groups keep the order in which the rows first name them, so the query's sorting decides the
    // axis. The series come out sorted by name, as they are the keys of a map.
    std::vector<std::string> groups;
    std::map<std::string, std::map<std::string, double>> cells;
    for (const auto& row : rows) {
        const std::string g = Textof(row[group]);
        if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
        // If a group and series pair occurs twice, the later row wins.
        cells[Textof(row[series])][g] = Value(row[value]);
    }
    std::vector<ChartCanvas::Series> bars;
    for (const auto& [name, byGroup] : cells) {
        ChartCanvas::Series s{name, {}};
        // Each series needs one value per group, so gaps become 0. Rows (d1, A, 3) and (d2, B, 5)
        // give A the values 3, 0 and B the values 0, 5.
        for (const auto& g : groups) s.values.push_back(byGroup.count(g) ? byGroup.at(g) : 0);
        bars.push_back(std::move(s));
    }
    canvas.GroupedBars(area, groups, bars);
}

void DrawDistances(ChartCanvas& canvas, const ChartCanvas::Rect& area, const Rows& rows) {
    std::vector<ChartCanvas::Range> ranges;
    for (const auto& row : rows)
        ranges.push_back(
            {Textof(row["map"]) + " / " + Textof(row["car"]) + " (" + Textof(row["runs"]) + ")",
             Value(row["p25"]), Value(row["p50"]), Value(row["p90"])});
    canvas.RangeBars(area, ranges, "m");
}

void DrawFunnel(ChartCanvas& canvas, const ChartCanvas::Rect& area, const Rows& rows) {
    if (rows.empty()) return canvas.Empty(area);
    const std::pair<const char*, const char*> steps[] = {{"consent", "consent"},
                                                         {"first_run", "first run"},
                                                         {"first_purchase", "first purchase"},
                                                         {"second_car", "second car"}};
    std::vector<std::string> labels, notes;
    std::vector<double> values;
    // Every percentage is measured against the first step, not the one before: with 200 consents,
    // 50 second cars read 25%. A base of zero prints 0% and avoids the division.
    const double base = Value(rows[0]["consent"]);
    for (const auto& [column, label] : steps) {
        labels.push_back(label);
        values.push_back(Value(rows[0][column]));
        char note[32];
        std::snprintf(note, sizeof note, " installs (%.0f%%)",
                      base > 0 ? 100 * values.back() / base : 0.0);
        notes.push_back(note);
    }
    canvas.HorizontalBars(area, labels, values, notes);
}

void DrawAds(ChartCanvas& canvas, const ChartCanvas::Rect& area, const Rows& rows) {
    if (rows.empty()) return canvas.Empty(area);
    const auto& row = rows[0];
    char rate[64];
    // The query delivers the rate as a fraction, so 0.75 is written as 75%.
    std::snprintf(rate, sizeof rate, " (%.0f%% of starts)", 100 * Value(row["completion_rate"]));
    canvas.HorizontalBars(area, {"offered", "started", "completed"},
                          {Value(row["offers"]), Value(row["starts"]), Value(row["completions"])},
                          {"", "", rate});
}

int Report(const Options& options) {
    ChartCanvas canvas(1800, 1260);
    const Rows totals = [&] {
        platform::HttpLimits limits;
        const auto result = platform::HttpClient::Send(
            {options.endpoint,
             true,
             "SELECT count() AS events, uniqExact(install_id) AS "
             "installs, uniqExact(session_id) AS sessions, "
             "toString(min(received)) AS first, toString(max(received)) AS last "
             "FROM dorvela.events FORMAT JSON",
             {}},
            limits);
        if (!result.ok) throw std::runtime_error("totals: " + result.error);
        return nlohmann::json::parse(result.body)["data"].get<Rows>();
    }();
    // An aggregate without GROUP BY returns one row even for an empty table; at() throws should
    // there be none.
    const auto& t = totals.at(0);
    canvas.Heading("DORVELA: a picture of play",
                   Textof(t["events"]) + " events from " + Textof(t["installs"]) + " installs in " +
                       Textof(t["sessions"]) + " sessions, " + Textof(t["first"]) + " to " +
                       Textof(t["last"]) + " UTC");
    // Two columns of 860 with a gap of 20 span x from 40 to 1780. Rows of 360 start 380 apart, so
    // the last ends at 1240, inside the canvas height of 1260.
    const double w = 860, h = 360, left = 40, right = 40 + w + 20, rows[] = {120, 500, 880};
    DrawPivot(canvas, canvas.Panel({left, rows[0], w, h}, "Runs per map per day"),
              Run(options, "runs_per_map_per_day"), "day", "map", "runs");
    DrawDistances(canvas, canvas.Panel({right, rows[0], w, h}, "Distance per map and car (runs)"),
                  Run(options, "distance_percentiles"));
    DrawFunnel(canvas, canvas.Panel({left, rows[1], w, h}, "Funnel"), Run(options, "funnel"));
    DrawAds(canvas, canvas.Panel({right, rows[1], w, h}, "Rewarded ads"),
            Run(options, "rewarded_ads"));
    // The query has one row per day with two value columns, while DrawPivot wants one row per bar,
    // so each day is split into an "earned" and a "spent" row.
    Rows coins;
    for (const auto& row : Run(options, "coins")) {
        coins.push_back({{"day", row["day"]}, {"kind", "earned"}, {"coins", row["earned"]}});
        coins.push_back({{"day", row["day"]}, {"kind", "spent"}, {"coins", row["spent"]}});
    }
    DrawPivot(canvas,
              canvas.Panel({left, rows[2], 2 * w + 20, h}, "Coins earned and spent per day"), coins,
              "day", "kind", "coins");
    // Saving comes last, so a query that fails earlier throws before any picture is written.
    if (!canvas.Save(options.out)) throw std::runtime_error("cannot write " + options.out);
    std::printf("%s\n", options.out.c_str());
    return 0;
}

}  // namespace

// Exit code 2 stands for bad arguments and 1 for other failures. std::invalid_argument derives
// from std::exception, so its handler must stay first or it would never be reached.
int main(int argc, char** argv) {
    try {
        return Report(ParseOptions(argc, argv));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "analytics report: %s\n", e.what());
        return 1;
    }
}
