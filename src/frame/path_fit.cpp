// Paths shortened to fit a row.
#include "frame/path_fit.h"

#include <algorithm>
#include <vector>

namespace quillery {
namespace {

constexpr std::string_view kEllipsis = "...";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsMarker(char c) { return c >= 1 && c <= 3; }

// The drive and root of a path: "C:\", "C:", "\" or nothing.
size_t RootLength(std::string_view path) {
    size_t n = 0;
    if (path.size() >= 2 && path[1] == ':') n = 2;
    if (n < path.size() && IsSeparator(path[n])) ++n;
    return n;
}

// The components after the root, each with the separator that ends it.
std::vector<std::string_view> Components(std::string_view rest) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (IsSeparator(rest[i])) {
            parts.push_back(rest.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < rest.size()) parts.push_back(rest.substr(start));
    return parts;
}

// The last count components joined.
std::string Tail(const std::vector<std::string_view>& parts, size_t count) {
    std::string tail;
    for (size_t i = parts.size() - count; i < parts.size(); ++i) tail += parts[i];
    return tail;
}

struct PathSpan {
    size_t at, length;
};

std::vector<PathSpan> PathsIn(std::string_view text) {
    std::vector<PathSpan> paths;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || IsMarker(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        bool separator = false;
        while (i < text.size() && text[i] != ' ' && !IsMarker(text[i])) separator |= IsSeparator(text[i++]);
        if (separator) paths.push_back({start, i - start});
    }
    return paths;
}

size_t VisibleLength(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsMarker(c); }));
}

// No path is shortened below this: room for a drive, "...\" and a DOS name,
// or "..." and the end of a longer name.
constexpr size_t kShortestPath = 20;

}  // namespace

std::string ShortenPath(std::string_view path, size_t width) {
    if (path.size() <= width) return std::string(path);
    const size_t rootLength = RootLength(path);
    const std::string_view root = path.substr(0, rootLength);
    const std::vector<std::string_view> parts = Components(path.substr(rootLength));
    if (!parts.empty()) {
        const std::string_view first = parts.front();
        const char separator = IsSeparator(first.back()) ? first.back() : '\\';
        const std::string gap = std::string(kEllipsis) + separator;
        // The first folder and at least one component left out, the name kept.
        for (size_t count = parts.size() >= 3 ? parts.size() - 2 : 0; count >= 1; --count) {
            std::string shown = std::string(root) + std::string(first) + gap + Tail(parts, count);
            if (shown.size() <= width) return shown;
        }
        if (parts.size() >= 2) {
            std::string shown = std::string(root) + gap + Tail(parts, 1);
            if (shown.size() <= width) return shown;
        }
    }
    const size_t keep = std::max(width, kEllipsis.size() + 1) - kEllipsis.size();
    return std::string(kEllipsis) + std::string(path.substr(path.size() - std::min(keep, path.size())));
}

std::string FitPathsToWidth(std::string_view text, size_t width) {
    size_t visible = VisibleLength(text);
    if (visible <= width) return std::string(text);
    const std::vector<PathSpan> paths = PathsIn(text);
    std::vector<std::string> shown;
    for (const PathSpan& span : paths) shown.emplace_back(text.substr(span.at, span.length));
    std::vector<bool> done(paths.size(), false);
    // A step at a time, always on the longest path as shown so far, so that
    // two long paths end up shortened alike; none below kShortestPath, so a
    // name stays readable however long the rest of the text is.
    while (visible > width) {
        size_t longest = paths.size();
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!done[i] && (longest == paths.size() || shown[i].size() > shown[longest].size())) longest = i;
        }
        if (longest == paths.size()) break;
        const std::string_view path = text.substr(paths[longest].at, paths[longest].length);
        const size_t floor = std::min(kShortestPath, path.size());
        const size_t now = shown[longest].size();
        if (now <= floor) {
            done[longest] = true;
            continue;
        }
        std::string shorter = ShortenPath(path, std::max(now - 1, floor));
        if (shorter.size() >= now) {
            done[longest] = true;
            continue;
        }
        visible -= now - shorter.size();
        shown[longest] = std::move(shorter);
    }
    // From the end, so the places of the earlier paths stay right.
    std::string fitted(text);
    for (size_t i = paths.size(); i-- > 0;) fitted.replace(paths[i].at, paths[i].length, shown[i]);
    return fitted;
}

}  // namespace quillery
