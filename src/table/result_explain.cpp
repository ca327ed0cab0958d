/*
 * Builds the Korean text lines for a settled round out of a filled S_RESULT_BREAKDOWN. Lines calls
 * the three builders in display order: points, factors, then the capped payout. They are
 * independent of each other, keep no state and return new strings, so each can also be called
 * alone.
 */
#include "table/result_explain.h"

#include <string>

#include "profile/vexo_util.h"
#include "rules/rules_math.h"

namespace result_explain {
namespace {

constexpr const char* kSeparator = " · ";

std::string Money(std::int64_t m) {
    return VexoUtil::SetDigitNumText(m, 1, 2, true, 1);
}

std::string N(long long v) {
    return std::to_string(v);
}

}  // namespace

// The total comes from b.score and is not summed from the class points here, so the two sides
// agree only if the breakdown does.
std::string PointsLine(const S_RESULT_BREAKDOWN& b) {
    if (b.fixedScore) return "특수 승리 " + N(b.score) + "점";
    std::string out = "광 " + N(b.kwang) + "점";
    out += std::string(kSeparator) + "열끗 " + N(b.ten) + "점";
    out += std::string(kSeparator) + "띠 " + N(b.line) + "점";
    out += std::string(kSeparator) + "피 " + N(b.pi) + "점";
    out += std::string(kSeparator) + "고 " + N(b.go) + "점";
    return out + " = " + N(b.score) + "점";
}

std::string FactorsLine(const S_RESULT_BREAKDOWN& b) {
    struct Named {
        RESULT_FACTOR factor;
        const char* name;
    };
    // The order here is the order on screen. The two null names must keep their own branches in
    // the loop, since building a std::string from null is undefined.
    static constexpr Named kNamed[] = {
        {FACTOR_GO, nullptr},      {FACTOR_BRIGHT_BAK, "광박"}, {FACTOR_ANIMAL_BAK, "멍박"},
        {FACTOR_JUNK_BAK, "피박"}, {FACTOR_GO_BAK, "고박"},     {FACTOR_SHAKE_BOMB, nullptr},
        {FACTOR_NAGARI, "나가리"}, {FACTOR_PRESIDENT, "총통"},
    };
    std::string out;
    std::int32_t product = 1;
    for (const Named& n : kNamed) {
        const int value = b.factor[n.factor];
        // A factor of 1 or less did not raise the score and is left out of both text and product.
        // With a go factor of 2 at goCount 3 and a 피박 factor of 2, the line reads "3고 x2 · 피박 x2 =
        // 4배".
        if (value <= 1) continue;
        product = rules_math::mulFactor(product, value);
        if (!out.empty()) out += kSeparator;
        if (n.factor == FACTOR_GO)
            out += N(b.goCount) + "고 x" + N(value);
        else if (n.factor == FACTOR_SHAKE_BOMB)
            out += "흔들기/폭탄 " + N(b.shakeCount) + "번 x" + N(value);
        else
            out += std::string(n.name) + " x" + N(value);
    }
    if (out.empty()) out = "배수 없음";
    return out + " = " + N(product) + "배";
}

std::string CappedLine(const S_RESULT_BREAKDOWN& b, bool personWon) {
    if (!b.capped) return {};
    const std::string worth = Money(b.worth), paid = Money(b.paid);
    return personWon ? "상대의 돈이 모자라 " + worth + " 중 " + paid + "만 받았습니다"
                     : "가진 돈이 모자라 " + worth + " 중 " + paid + "만 잃었습니다";
}

std::vector<std::string> Lines(const S_RESULT_BREAKDOWN& b, bool personWon) {
    std::vector<std::string> out{PointsLine(b), FactorsLine(b)};
    // An empty string is CappedLine's sign for "not capped", so no blank line reaches the list.
    if (std::string capped = CappedLine(b, personWon); !capped.empty()) out.push_back(std::move(capped));
    return out;
}

}  // namespace result_explain
