/*
 * Checks a resource file's raw bytes against the limits and rules of the program's reader and
 * command processor, collecting file:line messages into a CheckReport. The bytes are first split
 * into numbered lines, and each line end is checked for CR LF. Lines starting with '*' then open
 * nodes, whose names are checked and folded to lower case, and the lines after each one form that
 * node's body. Each body is scanned for '.' commands, which records the nested-script calls
 * between nodes. The call graph is then searched for cycles, and only when there are none is the
 * deepest chain of nested scripts measured against kMaxScriptNesting.
 */
#include "res_check.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "library/memfile.h"
#include "text/cmdproc.h"
#include "text/resfile.h"

namespace {

// Lower-cases ASCII only; node names and script references are compared in this folded form.
std::string fold(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Line {
    int number;
    std::string text;
};

// The command word of a "." line, as the processor reads it.
std::string command_word(const std::string& line) {
    // Starts after the leading '.', skips blanks, then stops at the next blank, keeping at most 79
    // characters: ".  center x" gives center.
    size_t p = 1;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    size_t end = p;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return line.substr(p, std::min<size_t>(end - p, 79));
}

// The number after the command word, read as the processor reads it: an
// optional sign and digits, wrapping to 16 bits; 0 when there is none.
int command_number(const std::string& line) {
    size_t p = 1;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\t')
        ++p;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
        ++p;
    int sign = 1;
    if (p < line.size() && (line[p] == '+' || line[p] == '-')) sign = line[p++] == '-' ? -1 : 1;
    int value = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9')
        value = static_cast<int16_t>(value * 10 + (line[p++] - '0'));
    return static_cast<int16_t>(sign * value);
}

}  // namespace

CheckReport res_check_text(const std::string& file_name, const std::string& bytes) {
    CheckReport report;
    auto at = [&](int line) { return file_name + ":" + std::to_string(line) + ": "; };

    // Lines and their ends.
    std::vector<Line> lines;
    std::string current;
    int number = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines.push_back({number++, current});
            current.clear();
            ++i;
        } else if (c == '\n' || c == '\r') {
            report.errors.push_back(at(number) + "error: line does not end with CR LF");
            lines.push_back({number++, current});
            current.clear();
        } else if (c == 0x1A && i + 1 == bytes.size()) {
            // a trailing end-of-file mark is harmless
        } else {
            current += c;
        }
    }
    // A file ending in CR LF leaves current empty, so no trailing empty line is added.
    if (!current.empty()) {
        report.errors.push_back(at(number) +
                                "error: last line lacks CR LF (its last character is lost)");
        lines.push_back({number, current});
    }

    // Nodes.
    std::map<std::string, int> nodes;  // folded name -> line
    std::vector<std::pair<std::string, std::vector<Line>>> bodies;
    for (const Line& l : lines) {
        // The limit is one below kResLineSize, the buffer size res_main passes to res_next_line.
        if (l.text.size() > kResLineSize - 1)
            report.errors.push_back(at(l.number) + "error: line of " +
                                    std::to_string(l.text.size()) + " characters (at most " +
                                    std::to_string(kResLineSize - 1) + ")");
        if (!l.text.empty() && l.text[0] == '*') {
            const std::string name = l.text.substr(1);
            ++report.nodes;
            if (name.size() > kResNameMax)
                report.errors.push_back(at(l.number) + "error: node name of " +
                                        std::to_string(name.size()) + " characters (at most " +
                                        std::to_string(kResNameMax) + ")");
            if (l.text.size() > kResNodeLineCmp)
                report.errors.push_back(at(l.number) + "error: node line longer than " +
                                        std::to_string(kResNodeLineCmp) + " characters");
            if (name.empty())
                report.errors.push_back(at(l.number) + "error: node line without a name");
            // A duplicate keeps the first node's line in nodes, but it still gets its own body
            // under the same folded name, so its nested-script calls are merged with the first
            // node's.
            const auto found = nodes.find(fold(name));
            if (found != nodes.end())
                report.errors.push_back(at(l.number) + "error: duplicate node name \"" + name +
                                        "\" (first at line " + std::to_string(found->second) + ")");
            else
                nodes[fold(name)] = l.number;
            bodies.push_back({fold(name), {}});
        } else if (!bodies.empty()) {
            bodies.back().second.push_back(l);
        }
    }
    // Counts every '*' line, including duplicate and nameless ones.
    if (report.nodes > MAXNODES)
        report.errors.push_back(file_name + ": error: " + std::to_string(report.nodes) +
                                " nodes (at most " + std::to_string(MAXNODES) + ")");

    // Commands and nested scripts.
    std::map<std::string, std::vector<std::string>> calls;
    for (const auto& [name, body] : bodies) {
        // An alignment outside 0-4 ends the program at the next text line
        // drawn on a graphics screen (every screen the texts are made for).
        const Line* bad_alignment = nullptr;
        int bad_value = 0;
        for (const Line& l : body) {
            // An empty line counts as a text line here; '#' lines neither trigger nor clear a
            // pending bad alignment.
            if (l.text.empty() || (l.text[0] != '.' && l.text[0] != '#')) {
                if (bad_alignment != nullptr) {
                    report.errors.push_back(at(l.number) + "error: text line after alignment " +
                                            std::to_string(bad_value) + " (line " +
                                            std::to_string(bad_alignment->number) +
                                            ") ends the program");
                    bad_alignment = nullptr;
                }
                continue;
            }
            if (l.text[0] != '.') continue;
            const std::string word = command_word(l.text);
            // Blanks end the word, so ".(MY NODE)" gives the word "(MY", which has no ')' and
            // draws a warning, followed by a lookup of MY.
            if (!word.empty() && word[0] == '(') {
                std::string target = word.substr(1);
                const size_t close = target.find(')');
                if (close == std::string::npos)
                    report.warnings.push_back(at(l.number) + "warning: nested script without ')'");
                else
                    target.resize(close);
                // Only references to existing nodes enter calls, so the cycle and depth searches
                // never meet an unknown name.
                if (nodes.count(fold(target)) == 0)
                    report.errors.push_back(at(l.number) + "error: nested script \"" + target +
                                            "\" names no node");
                else
                    calls[name].push_back(fold(target));
            } else if (find_command(word.c_str()) < 0) {
                report.errors.push_back(at(l.number) + "error: unknown command \"" + word + "\"");
            } else if (find_command(word.c_str()) == 16) {
                const int n = command_number(l.text);
                // A later in-range alignment before any text line clears the pending error, so
                // only the alignment in force at a text line is reported.
                bad_alignment = n < 0 || n > 4 ? &l : nullptr;
                bad_value = n;
                if (bad_alignment)
                    report.warnings.push_back(at(l.number) + "warning: alignment " +
                                              std::to_string(n) +
                                              " ends the program at the next text line on a "
                                              "graphics screen");
            }
        }
    }

    // The loader takes at most a mem file's worth of text.
    if (bytes.size() > kMemFileMax)
        report.errors.push_back(file_name + ": error: " + std::to_string(bytes.size()) +
                                " bytes (a resource file holds at most " +
                                std::to_string(kMemFileMax) + ")");

    // Cycles of nested scripts.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::function<bool(const std::string&, std::vector<std::string>&)> visit =
        [&](const std::string& n, std::vector<std::string>& path) {
            state[n] = 1;
            path.push_back(n);
            for (const std::string& next : calls[n]) {
                // A node still on the path closes a cycle, and the message lists the path from
                // that node onward. With a calling b and b calling a, path [a, b] meets a and
                // reports a -> b -> a at a's line.
                if (state[next] == 1) {
                    std::string cycle;
                    bool on = false;
                    for (const std::string& p : path) {
                        on = on || p == next;
                        if (on) cycle += p + " -> ";
                    }
                    report.errors.push_back(file_name + ":" + std::to_string(nodes[next]) +
                                            ": error: nested scripts run themselves: " + cycle +
                                            next);
                    // Returning true ends the search from this root at its first cycle, leaving
                    // path and states as they are.
                    return true;
                }
                if (state[next] == 0 && visit(next, path)) return true;
            }
            path.pop_back();
            state[n] = 2;
            return false;
        };
    bool cycle = false;
    for (const auto& [name, line] : nodes) {
        (void)line;
        std::vector<std::string> path;
        // visit is evaluated before the ||, so later roots are still searched after a cycle has
        // been found.
        if (state[name] == 0) cycle = visit(name, path) || cycle;
    }

    // Depth of nested scripts: the processor runs at most kMaxScriptNesting
    // of them inside one another. Without cycles the calls form a DAG whose
    // longest chain from each node is found once.
    if (!cycle) {
        std::map<std::string, std::vector<std::string>> longest;  // chain below a node
        std::function<const std::vector<std::string>&(const std::string&)> chain =
            [&](const std::string& n) -> const std::vector<std::string>& {
            auto found = longest.find(n);
            if (found != longest.end()) return found->second;
            std::vector<std::string> best;
            for (const std::string& next : calls[n]) {
                const std::vector<std::string>& below = chain(next);
                // The strict comparison keeps the first call, in body order, among chains of equal
                // length.
                if (below.size() + 1 > best.size()) {
                    best = below;
                    best.insert(best.begin(), next);
                }
            }
            return longest[n] = best;
        };
        // One report, for the node with the longest chain: every node on
        // that chain would say the same.
        std::string top;
        for (const auto& [name, line] : nodes) {
            (void)line;
            // The strict comparison keeps the first node, in folded-name order, among equal
            // depths.
            if (top.empty() || chain(name).size() > chain(top).size()) top = name;
        }
        // chain(top).size() counts only the nested scripts below top; top itself is not counted.
        if (!top.empty() && chain(top).size() > static_cast<size_t>(kMaxScriptNesting)) {
            std::string path = top;
            for (const std::string& p : chain(top))
                path += " -> " + p;
            report.errors.push_back(file_name + ":" + std::to_string(nodes[top]) +
                                    ": error: nested scripts " + std::to_string(chain(top).size()) +
                                    " deep (at most " + std::to_string(kMaxScriptNesting) +
                                    "): " + path);
        }
    }
    return report;
}
