/*
 * Asks a computer algebra service, through cas::Client under one shared deadline, for exact values
 * and solutions of derivatives, and keeps an exact form only when it is short and its Arb
 * enclosure lies inside the numeric ball. ask is the single gate: once a request is not answered
 * or the deadline passes, answering_ turns false and every later ask returns nothing, while a
 * reply with ok false fails only that request. valueAt, solutions and zeroIn build their requests
 * with question.
 */
#include "calculus/toolexact.h"

#include "calculus/exactvalue.h"
#include "cas/client.h"
#include "cas/translate.h"

#include <cmath>
#include <cstdio>

namespace zelvora::calculus {

using cas::Json;

// False when the form's expression cannot be enclosed by Arb.
bool formInside(const ExactForm& form, const Ball& enclosure)
{
    arb_t v;
    arb_init(v);
    const bool in = encloseExact(cas::parseExpr(form.expr), v) && arb_contains(enclosure.raw(), v);
    arb_clear(v);
    return in;
}

// Falls back to a whole number rounded outward, floor for the lower end and ceiling for the upper,
// so the interval only widens.
std::string solveBound(double v, bool lower)
{
    if (const auto d = cas::shortDecimal(v, 15))
        return d->giac;
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", lower ? std::floor(v) : std::ceil(v));
    return text;
}

ToolAlgebra::ToolAlgebra(cas::Client& client, const ExactOptions& options)
    : client_(client)
    , deadline_(std::chrono::steady_clock::now() + options.budget)
    , cancel_(options.cancel)
{
}

std::optional<Json> ToolAlgebra::ask(Json request)
{
    // The time left before the deadline is each request's limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (!answering_ || left.count() <= 0) {
        answering_ = false;
        return std::nullopt;
    }
    const cas::Client::Reply reply = client_.request(std::move(request), left, cancel_);
    if (reply.status != cas::Client::Status::Answered) {
        answering_ = false;
        return std::nullopt;
    }
    if (!reply.answer["ok"].boolean())
        return std::nullopt;
    return reply.answer;
}

namespace {

Json question(const char* op, const std::string& g, int order)
{
    Json r = Json::object();
    r.set("op", op);
    r.set("f", g);
    r.set("order", order);
    return r;
}

ExactForm formOf(const Json& j) { return ExactForm{j.text("text"), j.text("latex"), j.text("expr"), true}; }

/// A form longer than this reads worse than its decimal ("(1 - tg(1)^2 - tg(1))/(2 + 2tg(1)^2)").
constexpr std::size_t LongestForm = 24;

bool readable(const ExactForm& form) { return form.text.size() <= LongestForm; }

} // namespace

std::optional<ExactForm> ToolAlgebra::valueAt(const std::string& g, int order, const std::string& at, const Ball& enclosure)
{
    Json r = question("value", g, order);
    r.set("at", at);
    const std::optional<Json> a = ask(std::move(r));
    if (!a || !(*a)["form"].isObject())
        return std::nullopt;
    ExactForm form = formOf((*a)["form"]);
    // A long form or one outside the enclosure gives no exact value.
    if (!readable(form) || !formInside(form, enclosure))
        return std::nullopt;
    return form;
}

std::vector<ExactForm> ToolAlgebra::solutions(const std::string& g, int order, double a, double b)
{
    Json r = question("solve", g, order);
    r.set("a", solveBound(a, true));
    r.set("b", solveBound(b, false));
    std::vector<ExactForm> forms;
    // No answer leaves the list empty.
    if (const auto answer = ask(std::move(r)))
        for (const Json& v : (*answer)["values"].array())
            forms.push_back(formOf(v));
    return forms;
}

std::optional<ExactForm> ToolAlgebra::zeroIn(const std::string& g, int order, const std::vector<ExactForm>& candidates, const Ball& enclosure)
{
    // Candidates are tried in order, each costing a request, and the first reported zero is
    // returned.
    for (const ExactForm& c : candidates) {
        if (!readable(c) || !formInside(c, enclosure))
            continue;
        Json r = question("value", g, order);
        r.set("at", c.expr);
        const std::optional<Json> v = ask(std::move(r));
        if (v && (*v)["zero"].boolean())
            return c;
    }
    return std::nullopt;
}

} // namespace zelvora::calculus
