#pragma once

#include "interpreter/library.h"
#include "interpreter/nativecode.h"
#include "interpreter/random.h"
#include "interpreter/scanner.h"
#include "interpreter/variabletable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelvora {

/// A scanned expression resolved into a flat list of steps over fixed registers.
///
/// The slot walk moves values between slots in a way that depends only on the tokens, never on
/// the values; only where it stops (an undefined point, an error) depends on them. So the walk is
/// run once here over symbolic slots: each step that computes becomes one instruction naming the
/// registers of its operands, the moves and the neighbour searches vanish, and what the walk
/// would find wrong at a step becomes an instruction that raises that error at that point of the
/// sequence. Evaluating is then one pass over the instructions and an array of doubles.
class Program {
public:
    /// The program of an empty expression (it fails with 1103).
    Program();

    /// Resolves the walk of `list`; variable names are bound to cells of `variables` once.
    static Program compile(const TokenList& list, VariableTable& variables);

    /// Outcome of a run: the value, or an undefined point.
    struct Evaluation {
        // Paused and HandedBack are internal: the run goes on, in the steps after a pause or in
        // the steps from the start where machine code handed it back.
        enum : std::uint64_t { Value, Undefined, Paused, HandedBack };
        double value;
        std::uint64_t state;
        bool undefined() const { return state == Undefined; }
    };

    enum class Op : std::uint8_t;
    /// Where a step reads an operand.
    enum class From : bool;
    /// What a step does once it has its value.
    enum class Handoff : std::uint8_t;

    /// A step as built: operands are tagged references to constants, temporaries or cells.
    struct Step {
        Op op;
        FunctionId function;
        std::uint32_t dst;
        std::uint32_t a;
        std::uint32_t b;
        bool covered = false; // the next step's finite check covers this step's value
        bool single = false;  // one step alone reads this step's value
        std::int32_t exponent = 0; // a whole power's exponent
    };

    struct Instruction;
    struct Machine;
    /// Runs one step, then (as a tail call) the steps after it, and returns the value; a run that
    /// ends otherwise says so in the machine's state. `previous` is the value of the computing
    /// step just before, handed over in a register: a step that reads it does not wait for that
    /// value to go through memory.
    using Handler = double (*)(const Instruction* in, Machine& machine, double previous);

    /// A step ready to run: its handler, and operands that point at their doubles.
    struct Instruction {
        Handler run;
        double* dst;
        const double* a;
        const double* b;
        std::uint32_t cell; // the variable a check looks at, or a whole power's exponent
        FunctionId function;
        const double* c = nullptr; // a joined step's other operand (see Second)
        const double* d = nullptr; // and that of a third step joined to them
    };

    /// A step joined to the step just before it, whose value v it alone reads, so that the two
    /// run as one instruction: what it computes from v and its other operand c.
    enum class Second : std::uint8_t { None, VPlusC, VTimesC, VMinusC, CMinusV, VOverC, COverV };

    /// What the handlers share during a run; kept with the linked steps, so that a run only
    /// resets its state.
    struct Machine {
        const VariableTable* variables = nullptr;
        Random* random = nullptr;
        const Program* program = nullptr;
        const Instruction* resume = nullptr; // where a paused run goes on
        std::uint64_t state = 0;             // how the run ended, as in Evaluation
    };

    /// Evaluates with the variables' current values; throws EquationError.
    Evaluation run(const VariableTable& variables, Random& random)
    {
        if (!ready(variables)) [[unlikely]]
            link(variables, random);
        return runLinked();
    }

    /// True when the steps are linked to this table as it is now: run would link nothing.
    /// Linking is needed again when the table gains a cell, or a variable comes or goes. A copy
    /// starts unlinked, so the machine always belongs to this table and generator.
    bool ready(const VariableTable& variables) const { return linked_.generation == variables.generation(); }
    /// True when runs go through machine code made for the linked steps.
    bool translated() const { return runner_.run == reinterpret_cast<Runner>(native_.entry()); }
    /// Makes the next run link again.
    void unlink() { linked_.generation = LinkStamp::Unlinked; }

    /// Runs the linked steps; only when ready. A program that has run often enough is translated
    /// into machine code, which gives the value the steps give or hands the run back to them
    /// (an undefined point, an error, a power it cannot round, a value that is not finite).
    Evaluation runLinked()
    {
        const Evaluation e = start();
        if (e.state == Evaluation::Value) [[likely]]
            return e;
        return finish(e);
    }
    /// The two halves of runLinked, for a caller that keeps the value at once and leaves the rest
    /// out of its way. start is one call, to the machine code or to the steps, whichever runs this
    /// program now; finish takes what it gave when that was not a value.
    Evaluation start() { return runner_.run(*this); }
    Evaluation finish(const Evaluation& e) { return e.state == Evaluation::HandedBack ? walk(*this) : e; }

private:
    friend class ProgramBuilder;
    template <Handoff, From, From>
    friend struct Handlers;
    template <Handoff, From, From, Op, Second, Second>
    friend struct Joined;

    void link(const VariableTable& variables, Random& random);
    void makeNative();
    // The ways a linked program runs: the steps; the steps, counting the runs until the program
    // is worth translating; machine code, which is called the same way and ignores the argument.
    using Runner = Evaluation (*)(Program&);
    static Evaluation walk(Program& program);
    static Evaluation walkAndCount(Program& program);
    bool anyAbsent(const VariableTable& variables) const;
    static Evaluation finish(Machine& machine, double value);
    [[noreturn]] void fail() const;

    std::vector<Step> steps_;
    std::vector<std::uint32_t> cells_;  // the variable cells the steps read
    std::uint32_t result_ = 0;          // reference to the value once every step has run
    int failNumber_ = 0;                // the error a final Fail step raises
    std::string failText_;              // and the function token it quotes
    std::vector<double> registers_;     // constants first, then one per computing step
    std::uint32_t constantCount_ = 0;

    // The steps linked to the current addresses of the registers and of the variables' values.
    std::vector<Instruction> checked_;  // every step
    std::vector<Instruction> fast_;     // without the variable checks
    const Instruction* entry_ = nullptr; // fast_ when every bound name has a value, else checked_

    // The generation of the table the steps were linked against. A copy starts unlinked: its
    // registers lie elsewhere, and so do the values of the table copied along with it.
    struct LinkStamp {
        static constexpr std::uint64_t Unlinked = ~std::uint64_t{0};
        std::uint64_t generation = Unlinked;
        LinkStamp() = default;
        LinkStamp(const LinkStamp&) {}
        LinkStamp& operator=(const LinkStamp&)
        {
            generation = Unlinked;
            return *this;
        }
    };
    LinkStamp linked_;
    Machine machine_; // bound to the table and generator of the last link

    // Runs of the linked steps before they are translated into machine code: a program run a
    // few times is not worth translating.
    static constexpr std::uint32_t RunsBeforeNative = 64;
    std::uint32_t untilNative_ = RunsBeforeNative;
    NativeCode native_; // for the linked steps, where made
    // How runLinked runs the program; every link sets it. A copy starts counting again, as the
    // original's code belongs to the original.
    struct RunnerSlot {
        Runner run = &walkAndCount;
        RunnerSlot() = default;
        RunnerSlot(const RunnerSlot&) {}
        RunnerSlot& operator=(const RunnerSlot&)
        {
            run = &walkAndCount;
            return *this;
        }
    };
    RunnerSlot runner_;
};

} // namespace zelvora
