#pragma once
// A count written into a screen's text pattern ("%lld회", "%d배 밀기"): the
// first "%lld" or "%d" becomes the value in decimal digits. Unlike a printf
// format it cannot read an argument of the wrong width, whatever the pattern
// (some come from the label table) says.

#include <string>
#include <string_view>

inline std::string CountText(std::string_view pattern, long long value) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        for (std::string_view directive : {std::string_view("%lld"), std::string_view("%d")}) {
            if (pattern.substr(i, directive.size()) == directive) {
                out.append(pattern.substr(0, i));
                out += std::to_string(value);
                out.append(pattern.substr(i + directive.size()));
                return out;
            }
        }
    }
    return std::string(pattern);
}
