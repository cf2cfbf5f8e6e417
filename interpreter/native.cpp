// The linked steps of a program translated into x86-64 machine code, for the processors that have
// AVX and fused multiply-adds. The code computes the value on the road where nothing stops the
// walk, with the same operations on the same doubles as the steps, so it gives the same double;
// wherever the steps might leave that road (a divisor test, a domain test, a value that is not
// finite, a power whose rounding the pair cannot decide) it hands the run back to the steps, which
// run from the start and decide. It never throws and calls nothing that can.
#include "interpreter/program.h"
#include "interpreter/steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

#if defined(__x86_64__) && defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define ZELVORA_NATIVE 1
#else
#define ZELVORA_NATIVE 0
#endif

namespace zelvora {

#if ZELVORA_NATIVE

namespace {

std::size_t pageSize()
{
    static const std::size_t size = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
    }();
    return size;
}

std::size_t roundToPages(std::size_t bytes)
{
    const std::size_t page = pageSize();
    return (bytes + page - 1) / page * page;
}

} // namespace

bool NativeCode::available()
{
    static const bool has = __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
    return has;
}

std::size_t NativeCode::codeOffset(std::size_t dataBytes)
{
    return roundToPages(dataBytes);
}

bool NativeCode::install(const std::vector<double>& data, const std::vector<std::uint8_t>& code)
{
    clear();
    const std::size_t dataBytes = data.size() * sizeof(double);
    const std::size_t offset = codeOffset(dataBytes);
    const std::size_t total = offset + roundToPages(code.size());
    void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    auto* bytes = static_cast<std::uint8_t*>(p);
    std::memcpy(bytes, data.data(), dataBytes);
    std::memcpy(bytes + offset, code.data(), code.size());
    if (mprotect(bytes + offset, total - offset, PROT_READ | PROT_EXEC) != 0) {
        munmap(p, total);
        return false;
    }
    mapping_ = p;
    size_ = total;
    entry_ = reinterpret_cast<Entry>(bytes + offset);
    return true;
}

void NativeCode::clear()
{
    if (mapping_)
        munmap(mapping_, size_);
    mapping_ = nullptr;
    size_ = 0;
    entry_ = nullptr;
}

namespace {

using Op = Program::Op;

// The code returns an Evaluation as the calling convention returns such a pair: the value in
// xmm0, the state in rax.
static_assert(std::is_trivially_copyable_v<Program::Evaluation> && sizeof(Program::Evaluation) == 16);

// The scale of the rounding test (see clearlyRounded in library.h) by the sign and exponent
// field of the power p (its top twelve bits), and not a number where the test cannot answer, so
// that the test fails there (zero, numbers below 2^-959 or from 2^960 on, infinities, not a
// number). Each binade takes its own margin, a little wider than its group's, so that fewer
// powers go to pow.
// The scale also serves a power of two, which clearlyRounded leaves to pow. At p = 2^e, p + d
// rounds back to p for d from -u/4 to u/2, u being the unit of p's binade (ties go to p, whose
// last bit is even). So an exact power above p passes within margin * u, in units of its own
// binade; one below p passes within margin * u/2, in units of the binade below, where it lies.
// Either way it is nearer p than the margin in its own binade's units, as for any other p,
// provided the margin is that of the binade below as well: the narrower of the two.
struct ScaleTable {
    std::array<double, 4096> of{};
    ScaleTable()
    {
        for (int top = 0; top < 4096; ++top) {
            const int e = (top & 2047) - 1023;
            const bool inRange = e > -960 && e < 960;
            of[top] = inRange ? std::max(detail::roundingScale(e), detail::roundingScale(e - 1))
                              : std::numeric_limits<double>::quiet_NaN();
        }
    }
};

const ScaleTable& scaleTable()
{
    static const ScaleTable table;
    return table;
}

// Where an operand lives: an xmm register, a double of the code's own data (addressed from the
// instruction), a variable's cell (from rbx), or the scale table entry of the sign and exponent
// in rcx (from rdx).
struct Operand {
    enum Kind { Register, Data, Cell, Scale } kind = Register;
    int index = 0; // the register, or the byte offset of the double in the data or the cells
};

Operand xmm(int r) { return Operand{Operand::Register, r}; }
bool inRegister(Operand o) { return o.kind == Operand::Register; }

class Assembler {
public:
    // cellBase: the register that holds the address of the variables' cells, rbx (3) where the
    // code calls the library (it survives the calls), else rsi (6).
    Assembler(std::size_t codeOffset, int cellBase) : codeOffset_(static_cast<std::int64_t>(codeOffset)), cellBase_(cellBase) {}

    std::vector<std::uint8_t> code;

    // Scalar double instructions, VEX encoded: dst = a op b.
    void load(int dst, Operand m) { vex(1, 3, false, dst, 0, m, 0x10); }
    void store(Operand m, int src) { vex(1, 3, false, src, 0, m, 0x11); }
    void copy(int dst, int src) { vex(1, 1, false, dst, 0, xmm(src), 0x28); }
    void add(int dst, int a, Operand b) { vex(1, 3, false, dst, a, b, 0x58); }
    void multiply(int dst, int a, Operand b) { vex(1, 3, false, dst, a, b, 0x59); }
    void subtract(int dst, int a, Operand b) { vex(1, 3, false, dst, a, b, 0x5C); }
    void divide(int dst, int a, Operand b) { vex(1, 3, false, dst, a, b, 0x5E); }
    void squareRoot(int dst, int a) { vex(1, 3, false, dst, a, xmm(a), 0x51); }
    void bitsAnd(int dst, int a, Operand b) { vex(1, 1, false, dst, a, b, 0x54); }
    void bitsXor(int dst, int a, Operand b) { vex(1, 1, false, dst, a, b, 0x57); }
    void compare(int a, Operand b) { vex(1, 1, false, a, 0, b, 0x2E); } // vucomisd
    void multiplyAdd(int dst, int a, Operand b) { vex(2, 1, true, dst, a, b, 0xB9); }      // dst = a * b + dst
    void multiplySubtract(int dst, int a, Operand b) { vex(2, 1, true, dst, a, b, 0xBB); } // dst = a * b - dst
    void multiplyByThenAdd(int dst, int a, Operand b) { vex(2, 1, true, dst, a, b, 0x99); } // dst = dst * b + a
    void bitsToRcx(int src) { vex(1, 1, true, src, 0, xmm(1), 0x7E); } // vmovq rcx, src

    void bytes(std::initializer_list<std::uint8_t> list) { code.insert(code.end(), list); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            code.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            code.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // movabs into rax (0), rdx (2), rbx (3) or rsi (6).
    void address(int gpr, const void* p)
    {
        bytes({0x48, static_cast<std::uint8_t>(0xB8 + gpr)});
        u64(reinterpret_cast<std::uintptr_t>(p));
    }
    void callRax() { bytes({0xFF, 0xD0}); }

    // A conditional jump to the hand-back, patched once that is placed.
    enum Condition : std::uint8_t { Parity = 0x8A, NotEqual = 0x85, Zero = 0x84, BelowOrEqual = 0x86, Below = 0x82 };
    void bailIf(Condition c)
    {
        bytes({0x0F, c});
        bails_.push_back(code.size());
        u32(0);
    }
    void placeBail()
    {
        for (std::size_t at : bails_)
            patch(at, code.size());
    }
    // A conditional jump elsewhere; returns where its displacement lies, to be patched.
    std::size_t jumpIf(Condition c)
    {
        bytes({0x0F, c});
        u32(0);
        return code.size() - 4;
    }
    // An unconditional jump back to an address already placed.
    void jumpTo(std::size_t target)
    {
        bytes({0xE9});
        u32(0);
        patch(code.size() - 4, target);
    }
    // Points the displacement at `at` to `target`.
    void patch(std::size_t at, std::size_t target)
    {
        const std::int64_t rel = static_cast<std::int64_t>(target) - static_cast<std::int64_t>(at + 4);
        const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(rel));
        std::memcpy(code.data() + at, &v, 4);
    }

private:
    // map: 1 = 0F, 2 = 0F38; pp: 1 = 66, 3 = F2; v: the second source (0 when none).
    void vex(int map, int pp, bool w, int reg, int v, Operand rm, std::uint8_t opcode)
    {
        const int b = rm.kind == Operand::Register ? (rm.index >> 3) & 1 : 0;
        const int r = (reg >> 3) & 1;
        code.push_back(0xC4);
        code.push_back(static_cast<std::uint8_t>(((~r & 1) << 7) | (1 << 6) | ((~b & 1) << 5) | map));
        code.push_back(static_cast<std::uint8_t>((w ? 0x80 : 0) | ((~v & 15) << 3) | pp));
        code.push_back(opcode);
        const int field = (reg & 7) << 3;
        switch (rm.kind) {
        case Operand::Register: code.push_back(static_cast<std::uint8_t>(0xC0 | field | (rm.index & 7))); break;
        case Operand::Data: {
            code.push_back(static_cast<std::uint8_t>(0x05 | field)); // [rip + disp32]
            const std::int64_t end = codeOffset_ + static_cast<std::int64_t>(code.size()) + 4;
            u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(rm.index - end)));
            break;
        }
        case Operand::Cell:
            code.push_back(static_cast<std::uint8_t>(0x80 | field | cellBase_)); // [base + disp32]
            u32(static_cast<std::uint32_t>(rm.index));
            break;
        case Operand::Scale:
            code.push_back(static_cast<std::uint8_t>(0x04 | field)); // [rdx + rcx * 8]
            code.push_back(0xCA);
            break;
        }
    }

    std::int64_t codeOffset_;
    int cellBase_;
    std::vector<std::size_t> bails_;
};

bool supportedStep(Op op)
{
    switch (op) {
    case Op::Check: // left out: every bound name has a value
    case Op::Negate:
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Square:
    case Op::Cube:
    case Op::Divide:
    case Op::Sin:
    case Op::Cos:
    case Op::Tan:
    case Op::Atn:
    case Op::Exp:
    case Op::Log:
    case Op::Sqr:
    case Op::Abs:
    case Op::Scaled:
    case Op::PowerBase:
    case Op::PowerPart:
    case Op::PowerPartBase:
    case Op::PowerSquareBase:
    case Op::PowerRound:
    case Op::PowerReciprocal: return true;
    default: return false;
    }
}

using LibraryFunction = double (*)(double);

LibraryFunction libraryFunction(FunctionId f)
{
    switch (f) {
    case FunctionId::Sin: return static_cast<LibraryFunction>(&::sin);
    case FunctionId::Cos: return static_cast<LibraryFunction>(&::cos);
    case FunctionId::Tan: return static_cast<LibraryFunction>(&::tan);
    case FunctionId::Atn: return static_cast<LibraryFunction>(&::atan);
    case FunctionId::Exp: return static_cast<LibraryFunction>(&::exp);
    default: return static_cast<LibraryFunction>(&::log);
    }
}

// The translation of a list of steps. Values are computed into xmm0; the value of the step just
// before stays there for the step after it, which reads it from the register, and is stored only
// when some other step reads it too.
class Translator {
public:
    Translator(const std::vector<Program::Step>& steps, std::uint32_t constantCount, const std::vector<double>& registers,
               std::uint32_t result)
        : steps_(steps), constantCount_(constantCount), result_(result)
    {
        // The data: the registers of the steps (constants first), then the constants of the code.
        one_ = static_cast<int>(8 * registers.size());
        smallest_ = one_ + 8;
        absMask_ = one_ + 16;
        signMask_ = one_ + 32;
        largestPower_ = one_ + 48;
        dataDoubles_ = registers.size() + 7;
        for (std::uint32_t c = 0; c < constantCount_; ++c)
            if (std::isfinite(registers[c]))
                bound_[c | ConstantTag] = std::fabs(registers[c]);
        kept_.fill(Nothing);
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            lastRead_[steps_[i].a] = i;
            lastRead_[steps_[i].b] = i;
        }
        lastRead_[result_] = steps_.size();
        // The exponents of the powers, for pow where their rounding is left to it.
        for (const Program::Step& s : steps_) {
            const int k = s.op == Op::Square ? 2 : s.op == Op::Cube ? 3 : s.exponent;
            if ((s.op == Op::Square || s.op == Op::Cube || s.op == Op::PowerRound || s.op == Op::PowerReciprocal) &&
                exponents_.emplace(k, static_cast<int>(8 * dataDoubles_)).second)
                ++dataDoubles_;
        }
    }

    void fillData(std::vector<double>& data) const
    {
        data.resize(dataDoubles_, 0.0);
        data[static_cast<std::size_t>(one_ / 8)] = 1.0;
        data[static_cast<std::size_t>(smallest_ / 8)] = SmallestDivisor;
        const double abs = std::bit_cast<double>(0x7fffffffffffffffull);
        const double sign = std::bit_cast<double>(0x8000000000000000ull);
        data[static_cast<std::size_t>(absMask_ / 8)] = abs;
        data[static_cast<std::size_t>(absMask_ / 8) + 1] = abs;
        data[static_cast<std::size_t>(signMask_ / 8)] = sign;
        data[static_cast<std::size_t>(signMask_ / 8) + 1] = sign;
        data[static_cast<std::size_t>(largestPower_ / 8)] = LargestPower;
        for (const auto& [k, offset] : exponents_)
            data[static_cast<std::size_t>(offset / 8)] = k;
    }

    std::vector<std::uint8_t> translate(std::size_t codeOffset, const double* cells)
    {
        bool calls = false;
        for (const Program::Step& s : steps_)
            calls = calls || (s.op >= Op::Sin && s.op <= Op::Log) || (s.op == Op::Scaled && s.function != FunctionId::Abs);
        const int base = calls ? 3 : 6;
        Assembler a(codeOffset, base);
        if (calls)
            a.bytes({0x53}); // push rbx, which survives the calls; it also aligns the stack for them
        a.address(base, cells);
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            at_ = i;
            step(a, i);
            release();
        }
        at_ = steps_.size();
        if (!checked_ && !bounded(result_)) {
            moveTo(a, 0, result_);
            finite(a, 0);
        } else if (!checked_) {
            moveTo(a, 0, result_);
        }
        const auto leave = [&] {
            if (calls)
                a.bytes({0x5B}); // pop rbx
            a.bytes({0xC3});
        };
        a.bytes({0x31, 0xC0}); // xor eax, eax: the value
        leave();
        for (const PowerByCall& p : byCall_)
            powerByCall(a, p, calls);
        a.placeBail();
        a.bytes({0xB8, static_cast<std::uint8_t>(Program::Evaluation::HandedBack), 0x00, 0x00, 0x00}); // mov eax, HandedBack
        leave();
        return std::move(a.code);
    }

private:
    static constexpr std::uint32_t Nothing = ~std::uint32_t{0};

    Operand where(std::uint32_t ref, int offset = 0) const
    {
        const std::uint32_t index = ref & ~TagMask;
        switch (ref & TagMask) {
        case ConstantTag: return Operand{Operand::Data, static_cast<int>(8 * index) + offset};
        case VariableTag: return Operand{Operand::Cell, static_cast<int>(8 * index) + offset};
        default: return Operand{Operand::Data, static_cast<int>(8 * (constantCount_ + index)) + offset};
        }
    }
    Operand data(int offset) const { return Operand{Operand::Data, offset}; }

    // Values read again by later steps stay in xmm10 to xmm14 rather than go through memory: a
    // step's value, and a variable read more than once. A call of the library may overwrite them:
    // before one they are stored, and forgotten.
    static constexpr int FirstKept = 10;
    static constexpr std::size_t KeptCount = 5;

    int kept(std::uint32_t ref) const
    {
        for (std::size_t k = 0; k < KeptCount; ++k)
            if (kept_[k] == ref)
                return FirstKept + static_cast<int>(k);
        return -1;
    }
    // True when a step after the current one, or the end, reads the value; or the current one
    // too (a step that reads a value after a call).
    bool readLater(std::uint32_t ref, bool here = false) const
    {
        const auto it = lastRead_.find(ref);
        return it != lastRead_.end() && (it->second > at_ || (here && it->second == at_));
    }
    // A free register for the value, or -1.
    int keep(std::uint32_t ref)
    {
        for (std::size_t k = 0; k < KeptCount; ++k) {
            if (kept_[k] == Nothing) {
                kept_[k] = ref;
                return FirstKept + static_cast<int>(k);
            }
        }
        return -1;
    }
    // Frees the registers of the values no later step reads.
    void release()
    {
        for (std::uint32_t& ref : kept_)
            if (ref != Nothing && !readLater(ref))
                ref = Nothing;
    }
    bool isVariable(std::uint32_t ref) const { return (ref & TagMask) == VariableTag; }

    // Where the value lies: xmm0 when it is the value just computed, a kept register, or memory.
    Operand place(std::uint32_t ref) const
    {
        if (ref == inX0_)
            return xmm(0);
        if (const int r = kept(ref); r >= 0)
            return xmm(r);
        return where(ref);
    }
    // The same, other than xmm0: a step's value not handed on in xmm0 is kept or stored.
    Operand placeBesidesX0(std::uint32_t ref) const
    {
        const int r = kept(ref);
        return r >= 0 ? xmm(r) : where(ref);
    }

    // The register that holds the operand: xmm0 or a kept register where it lies there, else
    // `scratch` loaded from memory (or a register of its own for a variable read again later).
    int operand(Assembler& a, std::uint32_t ref, int scratch)
    {
        const Operand p = place(ref);
        if (inRegister(p))
            return p.index;
        int into = scratch;
        if (isVariable(ref) && readLater(ref))
            if (const int r = keep(ref); r >= 0)
                into = r;
        a.load(into, p);
        return into;
    }

    // The same in a register other than xmm0, for a step that computes into xmm0 while it still
    // reads the operand.
    int operandBesidesX0(Assembler& a, std::uint32_t ref, int scratch)
    {
        const int r = operand(a, ref, scratch);
        if (r != 0)
            return r;
        a.copy(scratch, 0);
        return scratch;
    }

    // The value into register r itself.
    void moveTo(Assembler& a, int r, std::uint32_t ref)
    {
        const Operand p = place(ref);
        if (!inRegister(p))
            a.load(r, p);
        else if (p.index != r)
            a.copy(r, p.index);
    }

    // The kept values, as they are where a call might overwrite them.
    std::vector<std::pair<int, std::uint32_t>> keptNow() const
    {
        std::vector<std::pair<int, std::uint32_t>> now;
        for (std::size_t k = 0; k < KeptCount; ++k)
            if (kept_[k] != Nothing)
                now.emplace_back(FirstKept + static_cast<int>(k), kept_[k]);
        return now;
    }

    // Hands back when the value in register v is not finite (v - v is then not a number).
    static void finite(Assembler& a, int v)
    {
        a.subtract(15, v, xmm(v));
        a.compare(15, xmm(15));
        a.bailIf(Assembler::Parity);
    }

    // Where the pair cannot tell pow's double, the code calls pow, out of the way: from the
    // base (a register, or a double in memory) and the exponent, then back to `back` with the
    // value in xmm0.
    struct PowerByCall {
        std::vector<std::size_t> jumps;
        Operand base;
        int exponent = 0; // offset of the exponent in the data
        std::size_t back = 0;
        std::vector<std::pair<int, std::uint32_t>> kept; // to keep across the call
        int into = 0; // the register of the power
        std::uint32_t inX0 = Nothing; // the value xmm0 holds, where the power is not computed there
    };

    // Goes on with the power in register p (xmm0, or the kept register it was computed into) when
    // the exact power p + error rounds to p as pow rounds it (clearlyRounded), else gets pow's
    // double into that register. The error's register is overwritten.
    void rounded(Assembler& a, int error, Operand base, int exponent, int p = 0)
    {
        PowerByCall call{{}, base, exponents_.at(exponent), 0, keptNow(), p, p != 0 ? inX0_ : Nothing};
        std::erase_if(call.kept, [p](const auto& k) { return k.first == p; }); // p's value comes from pow
        if (!tableInRdx_) { // before any way out: the code goes back here with rdx as it was
            a.address(2, scaleTable().of.data());
            tableInRdx_ = true; // until the next call
        }
        a.bitsToRcx(p);
        a.bytes({0x48, 0xC1, 0xE9, 0x34}); // shr rcx, 52: the sign and exponent
        a.multiplyByThenAdd(error, p, Operand{Operand::Scale, 0}); // p + error * scale
        a.compare(error, xmm(p));
        call.jumps.push_back(a.jumpIf(Assembler::NotEqual));
        call.jumps.push_back(a.jumpIf(Assembler::Parity));
        call.back = a.code.size();
        byCall_.push_back(std::move(call));
    }

    // The call itself. Where the code goes back, xmm0, the kept values, rsi (the cells, where
    // the code makes no other calls) and rdx (the scale table) are live. A power that large
    // is handed back, so that every power the code goes on with lies below LargestPower.
    void powerByCall(Assembler& a, const PowerByCall& p, bool calls)
    {
        for (std::size_t at : p.jumps)
            a.patch(at, a.code.size());
        if (p.inX0 != Nothing)
            a.store(where(p.inX0), 0);
        if (p.base.kind == Operand::Register)
            a.copy(0, p.base.index);
        else
            a.load(0, p.base);
        a.load(1, data(p.exponent));
        for (const auto& [r, ref] : p.kept)
            if (!isVariable(ref))
                a.store(where(ref), r);
        a.bytes({0x56, 0x52}); // push rsi; push rdx
        if (!calls)
            a.bytes({0x48, 0x83, 0xEC, 0x08}); // sub rsp, 8: the stack aligned for the call
        a.address(0, reinterpret_cast<const void*>(&powSlow));
        a.callRax();
        if (!calls)
            a.bytes({0x48, 0x83, 0xC4, 0x08}); // add rsp, 8
        a.bytes({0x5A, 0x5E}); // pop rdx; pop rsi
        for (const auto& [r, ref] : p.kept)
            a.load(r, where(ref));
        a.load(1, data(largestPower_));
        a.bitsAnd(15, 0, data(absMask_));
        a.compare(1, xmm(15));
        a.bailIf(Assembler::BelowOrEqual); // not below it, or not a number
        if (p.into != 0)
            a.copy(p.into, 0);
        if (p.inX0 != Nothing)
            a.load(0, where(p.inX0));
        a.jumpTo(p.back);
    }

    // Bounds on the magnitudes of values. A value whose bound is finite is finite wherever the
    // code gets to it without handing back, so it needs no check. A bound is finite only where
    // those of the operands are (an operand that is not finite may make any value), except for a
    // power, whose value the code goes on with only below LargestPower: a power's base is then
    // bounded too, for the steps after it.
    static constexpr double LargestPower = 0x1p960;
    static constexpr double Unbounded = std::numeric_limits<double>::infinity();

    double boundOf(std::uint32_t ref) const
    {
        const auto it = bound_.find(ref);
        return it == bound_.end() ? Unbounded : it->second;
    }
    bool bounded(std::uint32_t ref) const { return boundOf(ref) < std::numeric_limits<double>::max(); }
    // A little above v, beyond the rounding of the computation of v.
    static double above(double v) { return v * (1 + 0x1p-50); }

    void setBound(std::uint32_t ref, double b)
    {
        if (b < std::numeric_limits<double>::max())
            bound_[ref] = std::min(b, boundOf(ref));
    }

    // The bound of a library function's value at a finite operand bounded by b.
    static double functionBound(FunctionId f, double b)
    {
        switch (f) {
        case FunctionId::Sin:
        case FunctionId::Cos: return 1;
        case FunctionId::Atn: return 2;
        case FunctionId::Exp: return b < 700 ? above(std::exp(b)) : Unbounded;
        case FunctionId::Log: return 746; // of a finite double above 0
        case FunctionId::Abs: return b;
        default: return Unbounded; // tg
        }
    }

    // Once step s has computed its value.
    void bound(const Program::Step& s)
    {
        const double a = boundOf(s.a);
        const double b = boundOf(s.b);
        const bool finiteA = a < Unbounded;
        const bool finiteB = b < Unbounded;
        switch (s.op) {
        case Op::Negate:
        case Op::Abs:
            if (finiteA)
                setBound(s.dst, a);
            return;
        case Op::Add:
        case Op::Subtract:
            if (finiteA && finiteB)
                setBound(s.dst, above(a + b));
            return;
        case Op::Multiply:
            if (finiteA && finiteB)
                setBound(s.dst, above(a * b));
            return;
        case Op::Divide: // the divisor passed its test
            if (finiteA && finiteB)
                setBound(s.dst, above(a / SmallestDivisor));
            return;
        case Op::Sqr:
            if (finiteA)
                setBound(s.dst, above(std::sqrt(a)));
            return;
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
        case Op::Atn:
        case Op::Exp:
        case Op::Log:
            if (finiteA)
                setBound(s.dst, functionBound(functionOf(s.op), a));
            return;
        case Op::Scaled:
            if (finiteA && finiteB)
                setBound(s.dst, above(functionBound(s.function, a) * b));
            return;
        case Op::Square:
            setBound(s.dst, LargestPower);
            setBound(s.a, 0x1p481);
            return;
        case Op::Cube:
            setBound(s.dst, LargestPower);
            setBound(s.a, 0x1p321);
            return;
        case Op::PowerRound:
            setBound(s.dst, LargestPower);
            if (s.exponent >= 2)
                setBound(s.b, std::ldexp(1.0, 960 / s.exponent + 1));
            return;
        case Op::PowerReciprocal: setBound(s.dst, LargestPower); return;
        default: return;
        }
    }

    // True when the step after i reads the value of step i from xmm0 before anything else
    // overwrites it.
    bool nextTakesFromRegister(std::size_t i) const
    {
        if (i + 1 >= steps_.size())
            return false;
        const Program::Step& t = steps_[i + 1];
        const std::uint32_t v = steps_[i].dst;
        switch (t.op) {
        case Op::Negate:
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Square:
        case Op::Cube:
        case Op::Sqr:
        case Op::Abs:
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
        case Op::Atn:
        case Op::Exp:
        case Op::Log: return t.a == v || t.b == v;
        case Op::Scaled: return t.a == v && t.b != v;
        case Op::PowerBase:
        case Op::PowerSquareBase: return t.a == v;
        case Op::PowerPartBase: return t.b == v;
        default: return false;
        }
    }

    // True for the step that computes the value of the whole expression.
    bool endsProgram(std::size_t i) const { return i + 1 == steps_.size() && steps_[i].dst == result_; }

    // True when steps after step i read its value other than from xmm0 right after it.
    bool readLaterFromElsewhere(std::size_t i) const
    {
        return !(steps_[i].single && nextTakesFromRegister(i)) && !endsProgram(i);
    }

    // The register a step computes its value into: a kept register of its own where later steps
    // read it from there, else xmm0.
    int target(std::size_t i)
    {
        if (readLaterFromElsewhere(i))
            if (const int r = keep(steps_[i].dst); r >= 0)
                return r;
        return 0;
    }

    // After a step that computed a value into register d: xmm0, or the register target gave.
    void computed(Assembler& a, std::size_t i, bool check, int d = 0)
    {
        const Program::Step& s = steps_[i];
        bound(s);
        if (check && !s.covered && !bounded(s.dst))
            finite(a, d);
        if (d != 0) {
            checked_ = false;
            return; // kept; xmm0 still holds what it held
        }
        if (readLaterFromElsewhere(i)) {
            if (const int r = keep(s.dst); r >= 0)
                a.copy(r, 0);
            else
                a.store(where(s.dst), 0);
        }
        inX0_ = s.dst;
        checked_ = endsProgram(i) && check && !s.covered; // the value of the whole expression, checked
    }

    void call(Assembler& a, FunctionId f)
    {
        for (std::uint32_t& ref : kept_) {
            if (ref != Nothing && !isVariable(ref) && readLater(ref, true))
                a.store(where(ref), kept(ref));
            ref = Nothing;
        }
        a.address(0, reinterpret_cast<const void*>(libraryFunction(f)));
        a.callRax();
        tableInRdx_ = false;
    }

    // Stores a pair of doubles (hi in register h, lo in register l) at ref.
    void storePair(Assembler& a, std::uint32_t ref, int h, int l)
    {
        a.store(where(ref), h);
        a.store(where(ref, 8), l);
    }

    // The pair (1, 2) times (3, 4), as detail::pairProduct does; the result in (8, 9).
    static void pairTimes(Assembler& a, bool pairB)
    {
        a.multiply(5, 1, xmm(3));          // p = a.hi * b.hi
        a.copy(7, 5);
        a.multiplySubtract(7, 1, xmm(3));  // its exact error
        if (pairB) {
            a.multiply(6, 1, xmm(4));      // a.hi * b.lo + a.lo * b.hi
            a.multiplyAdd(6, 2, xmm(3));
        } else {
            a.multiply(6, 2, xmm(3));      // a.lo * x
        }
        a.add(7, 7, xmm(6));               // e
        a.add(8, 5, xmm(7));               // h = p + e
        a.subtract(9, 8, xmm(5));
        a.subtract(9, 7, xmm(9));          // e - (h - p)
    }

    void step(Assembler& a, std::size_t i)
    {
        const Program::Step& s = steps_[i];
        switch (s.op) {
        case Op::Check: return;
        case Op::Negate: {
            const int x = operand(a, s.a, 1);
            const int d = target(i);
            a.bitsXor(d, x, data(signMask_));
            return computed(a, i, false, d);
        }
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide: {
            if (s.op == Op::Divide) {
                const int x = operand(a, s.a, 1);
                const int y = operand(a, s.b, 2);
                a.bitsAnd(3, y, data(absMask_));
                a.compare(3, data(smallest_));
                a.bailIf(Assembler::BelowOrEqual); // too small, or not a number: undefined
                const int d = target(i);
                a.divide(d, x, xmm(y));
                return computed(a, i, true, d);
            }
            // The second operand straight from where it lies; a sum or product takes its operands
            // in either order (the same double, and a value that is not a number is handed back).
            std::uint32_t first = s.a;
            std::uint32_t second = s.b;
            if (s.op != Op::Subtract && inRegister(place(second)) && !inRegister(place(first)))
                std::swap(first, second);
            const int x = operand(a, first, 1);
            const Operand y = place(second);
            const int d = target(i);
            if (s.op == Op::Add)
                a.add(d, x, y);
            else if (s.op == Op::Subtract)
                a.subtract(d, x, y);
            else
                a.multiply(d, x, y);
            return computed(a, i, true, d);
        }
        case Op::Square: {
            const int x = operandBesidesX0(a, s.a, 1);
            const int d = target(i);
            a.multiply(d, x, xmm(x));
            a.copy(2, d);
            a.multiplySubtract(2, x, xmm(x));
            rounded(a, 2, xmm(x), 2, d);
            return computed(a, i, false, d);
        }
        case Op::Cube: {
            const int x = operandBesidesX0(a, s.a, 1);
            a.multiply(3, x, xmm(x));         // square
            a.multiply(4, 3, xmm(x));         // p = square * x
            a.copy(5, 4);
            a.multiplySubtract(5, 3, xmm(x)); // p's exact error
            a.copy(6, 3);
            a.multiplySubtract(6, x, xmm(x)); // the square's exact error
            a.multiplyAdd(5, 6, xmm(x));      // error of p against x^3
            a.add(0, 4, xmm(5));              // q
            a.subtract(7, 4, xmm(0));
            a.add(7, 7, xmm(5));              // what separates q from x^3
            rounded(a, 7, xmm(x), 3);
            return computed(a, i, false);
        }
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
        case Op::Atn:
        case Op::Exp:
        case Op::Log: {
            moveTo(a, 0, s.a);
            if (s.op == Op::Log) {
                a.bitsXor(1, 1, xmm(1));
                a.compare(0, xmm(1));
                a.bailIf(Assembler::BelowOrEqual); // not above 0: undefined
            }
            call(a, functionOf(s.op));
            return computed(a, i, true);
        }
        case Op::Sqr: {
            const int x = operand(a, s.a, 1);
            a.bitsXor(2, 2, xmm(2));
            a.compare(x, xmm(2));
            a.bailIf(Assembler::Below); // below 0: undefined
            a.squareRoot(0, x);
            return computed(a, i, true);
        }
        case Op::Abs: {
            const int x = operand(a, s.a, 1);
            a.bitsAnd(0, x, data(absMask_));
            return computed(a, i, true);
        }
        case Op::Scaled: {
            if (s.function == FunctionId::Abs) {
                const int x = operand(a, s.a, 1);
                a.bitsAnd(0, x, data(absMask_));
            } else {
                moveTo(a, 0, s.a);
                call(a, s.function);
            }
            inX0_ = Nothing;
            a.multiply(0, 0, place(s.b));
            return computed(a, i, true);
        }
        case Op::PowerBase: {
            const int x = operand(a, s.a, 1);
            a.store(where(s.dst), x); // the low part stays 0
            return;
        }
        case Op::PowerSquareBase: {
            const int x = operand(a, s.a, 1);
            a.multiply(8, x, xmm(x));
            a.copy(9, 8);
            a.multiplySubtract(9, x, xmm(x));
            storePair(a, s.dst, 8, 9);
            return;
        }
        case Op::PowerPart:
        case Op::PowerPartBase: {
            if (s.op == Op::PowerPartBase) {
                moveTo(a, 3, s.b);
            } else {
                a.load(3, where(s.b));
                a.load(4, where(s.b, 8));
            }
            a.load(1, where(s.a));
            a.load(2, where(s.a, 8));
            pairTimes(a, s.op == Op::PowerPart);
            storePair(a, s.dst, 8, 9);
            return;
        }
        case Op::PowerRound:
            a.load(0, where(s.a));
            a.load(2, where(s.a, 8));
            rounded(a, 2, placeBesidesX0(s.b), s.exponent);
            return computed(a, i, false);
        case Op::PowerReciprocal:
            a.load(1, where(s.a));           // hi
            a.load(2, where(s.a, 8));        // lo
            a.load(3, data(one_));
            a.divide(4, 3, xmm(1));          // q = 1 / hi
            a.multiply(5, 4, xmm(1));        // qh
            a.subtract(6, 3, xmm(5));        // 1 - qh
            a.copy(7, 5);
            a.multiplySubtract(7, 4, xmm(1)); // qh's exact error
            a.subtract(6, 6, xmm(7));        // r
            a.multiply(8, 4, xmm(2));
            a.subtract(6, 6, xmm(8));
            a.multiply(6, 6, xmm(4));        // c = (r - q * lo) * q
            a.add(0, 4, xmm(6));             // v = q + c
            a.subtract(9, 0, xmm(4));
            a.subtract(9, 6, xmm(9));        // c - (v - q)
            rounded(a, 9, placeBesidesX0(s.b), s.exponent);
            return computed(a, i, false);
        default: return;
        }
    }

    const std::vector<Program::Step>& steps_;
    std::uint32_t constantCount_;
    std::uint32_t result_;
    std::uint32_t inX0_ = Nothing;
    std::size_t at_ = 0; // the step being translated
    std::array<std::uint32_t, KeptCount> kept_; // the value in each of xmm10 to xmm14, or Nothing
    std::map<std::uint32_t, std::size_t> lastRead_; // the last step to read each value; the end's count for the result
    bool checked_ = false;
    bool tableInRdx_ = false; // the scale table's address is in rdx
    std::map<int, int> exponents_; // whole exponent, offset of it as a double in the data
    std::map<std::uint32_t, double> bound_; // a bound on the magnitude of a value, where one is known
    std::vector<PowerByCall> byCall_;
    int one_ = 0;
    int smallest_ = 0;
    int absMask_ = 0;
    int signMask_ = 0;
    int largestPower_ = 0;
    std::size_t dataDoubles_ = 0;
};

// Longer programs are left to the steps: their code would take more memory than it saves time.
constexpr std::size_t MostStepsTranslated = 4096;

} // namespace

void Program::makeNative()
{
    untilNative_ = ~std::uint32_t{0}; // one try per link
    runner_.run = &walk;
    if (!NativeCode::available() || entry_ != fast_.data() || steps_.size() > MostStepsTranslated)
        return;
    for (const Step& s : steps_)
        if (!supportedStep(s.op))
            return;
    Translator translator(steps_, constantCount_, registers_, result_);
    std::vector<double> data(registers_);
    translator.fillData(data);
    const std::vector<std::uint8_t> code =
        translator.translate(NativeCode::codeOffset(data.size() * sizeof(double)), machine_.variables->values());
    if (native_.install(data, code))
        runner_.run = reinterpret_cast<Runner>(native_.entry());
}

#else

bool NativeCode::available() { return false; }
std::size_t NativeCode::codeOffset(std::size_t) { return 0; }
bool NativeCode::install(const std::vector<double>&, const std::vector<std::uint8_t>&) { return false; }
void NativeCode::clear() {}
void Program::makeNative()
{
    untilNative_ = ~std::uint32_t{0};
    runner_.run = &walk;
}

#endif

} // namespace zelvora
