#pragma once

#include <string>

namespace Tavrino {

/// The number format conventions of a culture.
struct NumberCulture {
    std::string name;
    std::string groupSeparator;
    std::string decimalSeparator;
    std::string negativeSign;
    std::string nanSymbol;
    std::string positiveInfinity;
    std::string negativeInfinity;
};

/// The game's number formatting: the standard numeric format "N<decimals>" in the culture
/// "tr-TR" (1.234.567; 1.234,50; -1.500). Decimals are clamped to 0..99. Values are rounded
/// half away from zero on their exact decimal value; a negative value that rounds to zero
/// shows no minus sign.
class Utils {
  public:
    static const NumberCulture& Culture();
    static std::string IntToString(int value, int decimals);
    static std::string FloatToString(float value, int decimals);
    static std::string DoubleToString(double value, int decimals);
};

}  // namespace Tavrino
