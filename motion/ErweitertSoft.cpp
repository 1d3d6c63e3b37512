// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/ErweitertSoft.h"

namespace {

// An unsigned 128-bit integer of two words, with just the operations the
// rounding needs. Shift counts may reach or pass 128; what is shifted out is gone.
struct U128
{
    std::uint64_t hoch = 0;
    std::uint64_t tief = 0;
};

constexpr bool istNull(U128 x)
{
    return (x.hoch | x.tief) == 0;
}

constexpr bool kleiner(U128 a, U128 b)
{
    return a.hoch != b.hoch ? a.hoch < b.hoch : a.tief < b.tief;
}

constexpr U128 plus(U128 a, U128 b)
{
    const std::uint64_t tief = a.tief + b.tief;
    return {a.hoch + b.hoch + (tief < a.tief ? 1 : 0), tief};
}

constexpr U128 minus(U128 a, U128 b) // a >= b
{
    return {a.hoch - b.hoch - (a.tief < b.tief ? 1 : 0), a.tief - b.tief};
}

constexpr U128 links(U128 x, int n)
{
    if (n == 0)
        return x;
    if (n >= 128)
        return {};
    if (n >= 64)
        return {x.tief << (n - 64), 0};
    return {(x.hoch << n) | (x.tief >> (64 - n)), x.tief << n};
}

constexpr U128 rechts(U128 x, int n)
{
    if (n == 0)
        return x;
    if (n >= 128)
        return {};
    if (n >= 64)
        return {0, x.hoch >> (n - 64)};
    return {x.hoch >> n, (x.tief >> n) | (x.hoch << (64 - n))};
}

// Bit i of x (0 for i >= 128).
constexpr bool bit(U128 x, int i)
{
    if (i >= 128)
        return false;
    return i >= 64 ? ((x.hoch >> (i - 64)) & 1) != 0 : ((x.tief >> i) & 1) != 0;
}

// Whether any of the lowest n bits of x is set.
constexpr bool untereBits(U128 x, int n)
{
    if (n <= 0)
        return false;
    if (n >= 128)
        return !istNull(x);
    if (n >= 64)
        return x.tief != 0 || (x.hoch & ((std::uint64_t{1} << (n - 64)) - 1)) != 0;
    return (x.tief & ((std::uint64_t{1} << n) - 1)) != 0;
}

constexpr int hoechstesBit(U128 x) // x != 0
{
    return x.hoch != 0 ? 127 - std::countl_zero(x.hoch) : 63 - std::countl_zero(x.tief);
}

// The exact product of two 64-bit words, from 32-bit halves.
constexpr U128 mal(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aT = a & 0xFFFFFFFFu, aH = a >> 32;
    const std::uint64_t bT = b & 0xFFFFFFFFu, bH = b >> 32;
    const std::uint64_t tt = aT * bT, th = aT * bH, ht = aH * bT, hh = aH * bH;
    const std::uint64_t mitte = (tt >> 32) + (th & 0xFFFFFFFFu) + (ht & 0xFFFFFFFFu);
    return {hh + (th >> 32) + (ht >> 32) + (mitte >> 32), (mitte << 32) | (tt & 0xFFFFFFFFu)};
}

constexpr std::uint64_t Ganzbit = std::uint64_t{1} << 63; // the explicit integer bit
constexpr std::uint64_t Ruhebit = std::uint64_t{1} << 62; // set in a quiet NaN
constexpr std::uint16_t Vorzeichen = 0x8000;
constexpr int ExponentMax = 0x7FFF;
// Exponent of the significand's lowest bit for subnormals and the smallest
// normals: 2^−16382 · 2^−63.
constexpr int KleinsterExponent = -16445;
constexpr int ExponentVersatz = 16446; // biased exponent = lowest-bit exponent + this

// The x87's answer to an invalid operation (∞ − ∞, 0 · ∞, an unsupported
// encoding): the negative quiet NaN "real indefinite".
constexpr ErweitertSoft Unbestimmt = ErweitertSoft::ausBits(0xFFFF, 0xC000000000000000u);

constexpr int exponentVon(ErweitertSoft x)
{
    return x.vorzeichenExponent() & ExponentMax;
}
constexpr bool negativ(ErweitertSoft x)
{
    return (x.vorzeichenExponent() & Vorzeichen) != 0;
}

// An encoding the x87 refuses as an operand since the 387: an unnormal (a
// biased exponent other than 0 without the integer bit), a pseudo-infinity or
// a pseudo-NaN.
constexpr bool nichtUnterstuetzt(ErweitertSoft x)
{
    return exponentVon(x) != 0 && (x.signifikand() & Ganzbit) == 0;
}

constexpr bool istNaN(ErweitertSoft x)
{
    return exponentVon(x) == ExponentMax && (x.signifikand() & Ganzbit) != 0 && x.signifikand() != Ganzbit;
}

constexpr bool istUnendlich(ErweitertSoft x)
{
    return exponentVon(x) == ExponentMax && x.signifikand() == Ganzbit;
}

constexpr ErweitertSoft unendlich(bool negativ)
{
    return ErweitertSoft::ausBits(negativ ? 0xFFFF : 0x7FFF, Ganzbit);
}

constexpr ErweitertSoft ruhig(ErweitertSoft nan)
{
    return ErweitertSoft::ausBits(nan.vorzeichenExponent(), nan.signifikand() | Ruhebit);
}

// The result of an operation with a NaN or an unsupported operand, as the
// x87 gives it: an unsupported operand makes the indefinite; of two NaNs the
// one with the larger significand (as it stands, quiet bit and all) wins,
// quieted; a single NaN passes quieted.
// Returns false when neither operand is such a case.
constexpr bool sonderfall(ErweitertSoft a, ErweitertSoft b, ErweitertSoft &ergebnis)
{
    if (nichtUnterstuetzt(a) || nichtUnterstuetzt(b)) {
        ergebnis = Unbestimmt;
        return true;
    }
    const bool nanA = istNaN(a), nanB = istNaN(b);
    if (!nanA && !nanB)
        return false;
    if (nanA && nanB) {
        const std::uint64_t mA = a.signifikand(), mB = b.signifikand();
        if (mA != mB)
            ergebnis = ruhig(mA > mB ? a : b);
        else
            ergebnis = ruhig(negativ(a) ? b : a); // equal significands: the positive one
        return true;
    }
    ergebnis = ruhig(nanA ? a : b);
    return true;
}

// A finite value as (−1)^negativ · signifikand · 2^exponent.
struct Zerlegt
{
    bool negativ;
    int exponent;
    std::uint64_t signifikand;
};

constexpr Zerlegt zerlege(ErweitertSoft x)
{
    const int e = exponentVon(x);
    return {negativ(x), e == 0 ? KleinsterExponent : e - ExponentVersatz, x.signifikand()};
}

// The exact value (−1)^negativ · wert · 2^exponent, where the lowest bit of
// wert may stand for anything below it ("sticky"), rounded once to the
// extended format: to nearest, ties to even, subnormal below 2^−16382,
// infinite from 2^16384 on.
constexpr ErweitertSoft runde(bool negativ, int exponent, U128 wert)
{
    const std::uint16_t vorzeichen = negativ ? Vorzeichen : 0;
    if (istNull(wert))
        return ErweitertSoft::ausBits(vorzeichen, 0);
    int schieben = hoechstesBit(wert) - 63;
    if (exponent + schieben < KleinsterExponent)
        schieben = KleinsterExponent - exponent;
    std::uint64_t signifikand = 0;
    if (schieben <= 0) {
        signifikand = links(wert, -schieben).tief;
    } else {
        const U128 behalten = rechts(wert, schieben);
        signifikand = behalten.tief;
        const bool rundungsbit = bit(wert, schieben - 1);
        const bool rest = untereBits(wert, schieben - 1);
        if (rundungsbit && (rest || (signifikand & 1) != 0)) {
            ++signifikand;
            if (signifikand == 0) { // carried out of the 64 bits
                signifikand = Ganzbit;
                ++schieben;
            }
        }
    }
    if (signifikand == 0)
        return ErweitertSoft::ausBits(vorzeichen, 0);
    if ((signifikand & Ganzbit) == 0) // subnormal: the exponent is the smallest
        return ErweitertSoft::ausBits(vorzeichen, signifikand);
    const int biasExponent = exponent + schieben + ExponentVersatz;
    if (biasExponent >= ExponentMax)
        return unendlich(negativ);
    return ErweitertSoft::ausBits(static_cast<std::uint16_t>(vorzeichen | biasExponent), signifikand);
}

ErweitertSoft addiere(ErweitertSoft a, ErweitertSoft b)
{
    ErweitertSoft ergebnis;
    if (sonderfall(a, b, ergebnis))
        return ergebnis;
    if (istUnendlich(a)) {
        if (istUnendlich(b) && negativ(a) != negativ(b))
            return Unbestimmt;
        return a;
    }
    if (istUnendlich(b))
        return b;

    Zerlegt x = zerlege(a), y = zerlege(b);
    if (x.exponent < y.exponent) {
        const Zerlegt z = x;
        x = y;
        y = z;
    }
    // 62 spare bits below the significands: with the sticky bit they keep the
    // sum exact enough for one correct rounding, cancellation included.
    constexpr int Reserve = 62;
    const U128 gross = links(U128{0, x.signifikand}, Reserve);
    U128 klein = links(U128{0, y.signifikand}, Reserve);
    const int abstand = x.exponent - y.exponent;
    if (abstand > 0) {
        const bool klebrig = untereBits(klein, abstand);
        klein = rechts(klein, abstand);
        klein.tief |= klebrig ? 1 : 0;
    }
    const int exponent = x.exponent - Reserve;
    if (x.negativ == y.negativ)
        return runde(x.negativ, exponent, plus(gross, klein));
    if (kleiner(gross, klein))
        return runde(y.negativ, exponent, minus(klein, gross));
    const U128 differenz = minus(gross, klein);
    if (istNull(differenz)) // x − x is +0 when rounding to nearest
        return ErweitertSoft{};
    return runde(x.negativ, exponent, differenz);
}

} // namespace

ErweitertSoft operator+(ErweitertSoft a, ErweitertSoft b) noexcept
{
    return addiere(a, b);
}

ErweitertSoft operator-(ErweitertSoft a, ErweitertSoft b) noexcept
{
    // A NaN operand keeps its sign: the x87 does not negate it.
    ErweitertSoft ergebnis;
    if (sonderfall(a, b, ergebnis))
        return ergebnis;
    return addiere(a, ErweitertSoft::ausBits(b.vorzeichenExponent() ^ Vorzeichen, b.signifikand()));
}

ErweitertSoft operator*(ErweitertSoft a, ErweitertSoft b) noexcept
{
    ErweitertSoft ergebnis;
    if (sonderfall(a, b, ergebnis))
        return ergebnis;
    const bool vorzeichen = negativ(a) != negativ(b);
    if (istUnendlich(a) || istUnendlich(b)) {
        const ErweitertSoft anderer = istUnendlich(a) ? b : a;
        if (exponentVon(anderer) == 0 && anderer.signifikand() == 0)
            return Unbestimmt;
        return unendlich(vorzeichen);
    }
    const Zerlegt x = zerlege(a), y = zerlege(b);
    return runde(vorzeichen, x.exponent + y.exponent, mal(x.signifikand, y.signifikand));
}

namespace {

// −1, 0, 1 for less, equal, greater; 2 when unordered.
int vergleiche(ErweitertSoft a, ErweitertSoft b)
{
    if (nichtUnterstuetzt(a) || nichtUnterstuetzt(b) || istNaN(a) || istNaN(b))
        return 2;
    // A magnitude key that orders the encodings; a pseudo-denormal (exponent
    // 0 with the integer bit) has the value of exponent 1.
    const auto betrag = [](ErweitertSoft x) {
        int e = exponentVon(x);
        if (e == 0 && (x.signifikand() & Ganzbit) != 0)
            e = 1;
        return U128{static_cast<std::uint64_t>(e), x.signifikand()};
    };
    const U128 ba = betrag(a), bb = betrag(b);
    if (istNull(ba) && istNull(bb))
        return 0; // −0 equals +0
    if (negativ(a) != negativ(b))
        return negativ(a) ? -1 : 1;
    int ordnung = kleiner(ba, bb) ? -1 : (kleiner(bb, ba) ? 1 : 0);
    return negativ(a) ? -ordnung : ordnung;
}

} // namespace

bool operator==(ErweitertSoft a, ErweitertSoft b) noexcept
{
    return vergleiche(a, b) == 0;
}
bool operator<(ErweitertSoft a, ErweitertSoft b) noexcept
{
    return vergleiche(a, b) == -1;
}
bool operator<=(ErweitertSoft a, ErweitertSoft b) noexcept
{
    const int v = vergleiche(a, b);
    return v == -1 || v == 0;
}

std::int32_t rundeGesaettigt(ErweitertSoft wert, std::int32_t grenze) noexcept
{
    if (wert > ErweitertSoft(grenze))
        return grenze;
    if (!(wert >= ErweitertSoft(-grenze)))
        return -grenze;
    // Now |wert| <= grenze < 2^31, so the lowest significand bit stands for
    // 2^−32 or less.
    const Zerlegt x = zerlege(wert);
    const int schieben = -x.exponent;
    const U128 w{0, x.signifikand};
    std::uint64_t betrag = rechts(w, schieben).tief;
    if (bit(w, schieben - 1) && (untereBits(w, schieben - 1) || (betrag & 1) != 0))
        ++betrag;
    const auto ganz = static_cast<std::int64_t>(betrag);
    return static_cast<std::int32_t>(x.negativ ? -ganz : ganz);
}
