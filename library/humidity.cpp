// The C interface over the calculator: each value computed by the command
// the window runs for it, from the texts the window reads, with what the
// window shows instead of a result turned into a status.

#include "humidity/humidity.h"

#include "calculator/commands.h"
#include "calculator/results.h"
#include "calculator/texts.h"
#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "numeric/number_text.h"
#include "readings/reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace humidity;

namespace {

constexpr std::size_t kMessageCount = std::size(texts::kMessageCodes);
static_assert(kMessageCount == HUMIDITY_NO_U_ICE_DRY_BULB_ABOVE_0C, "every message has its status");

// The status of a message the calculator shows: its place among the
// messages, counted from 1.
humidity_status statusOf(std::string_view message)
{
    for (std::size_t i = 0; i < kMessageCount; ++i)
        if (texts::kMessageCodes[i].message == message)
            return static_cast<humidity_status>(i + 1);
    return HUMIDITY_INVALID_ARGUMENT;
}

// The four texts of one reading, as the commands read them, taking the
// requested result's value rather than its text.
class LibraryFields final : public CalculatorFields {
public:
    LibraryFields(const std::array<std::string_view, 4>& texts, char32_t separator, ResultField wanted)
        : texts_(texts), separator_(separator), wanted_(wanted)
    {
    }
    std::string_view text(InputField field) override { return texts_[static_cast<std::size_t>(field)]; }
    void setText(ResultField, std::string_view) override {}
    bool takesValues() const override { return true; }
    void setValue(ResultField field, double value) override
    {
        if (field == wanted_)
            value_ = value;
    }
    void showMessage(std::string_view message) override { message_ = message; }
    char32_t decimalSeparator() const override { return separator_; }

    double value() const { return value_; }
    std::string_view message() const { return message_; }

private:
    const std::array<std::string_view, 4>& texts_;
    char32_t separator_;
    ResultField wanted_;
    double value_ = std::numeric_limits<double>::quiet_NaN();
    std::string_view message_;
};

// Runs whatever computes a value, turning the faults it reports into their
// statuses; no exception leaves.
template <typename Compute>
humidity_status guarded(Compute compute)
{
    try {
        return compute();
    } catch (const EInvalidOp&) {
        return HUMIDITY_INVALID_OPERATION;
    } catch (const EZeroDivide&) {
        return HUMIDITY_DIVISION_BY_ZERO;
    } catch (const EOverflow&) {
        return HUMIDITY_OVERFLOW;
    } catch (...) {
        return HUMIDITY_INVALID_ARGUMENT;
    }
}

bool known(humidity_quantity quantity)
{
    return quantity >= HUMIDITY_SATURATION_DRY && quantity <= HUMIDITY_RELATIVE_HUMIDITY_OVER_ICE;
}

bool known(humidity_surface surface)
{
    return surface == HUMIDITY_WATER || surface == HUMIDITY_ICE;
}

humidity_status evaluate(humidity_quantity quantity, const std::array<std::string_view, 4>& texts, char32_t separator,
                         humidity_surface wetBulb, bool defaultCoefficient, CommandCache* cache, double& value)
{
    const auto field = static_cast<ResultField>(quantity);
    LibraryFields fields(texts, separator, field);
    const WetBulbReading reading{wetBulb == HUMIDITY_ICE ? WetBulbSurface::Ice : WetBulbSurface::Water,
                                 defaultCoefficient};
    const humidity_status status = guarded([&] {
        CalculatorCommands commands(fields, cache, reading);
        (commands.*factsOf(field).command)();
        return fields.message().empty() ? HUMIDITY_RESULT : statusOf(fields.message());
    });
    value = status == HUMIDITY_RESULT ? fields.value() : std::numeric_limits<double>::quiet_NaN();
    return status;
}

// A double as the shortest text that reads back as it.
class ShortestText {
public:
    explicit ShortestText(double value)
    {
        const auto end = std::to_chars(text_, text_ + sizeof text_, value).ptr;
        size_ = static_cast<std::size_t>(end - text_);
    }
    std::string_view view() const { return {text_, size_}; }

private:
    char text_[32];
    std::size_t size_;
};

template <typename T>
const T& at(const T* first, ptrdiff_t stride, std::size_t i)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(first) + static_cast<ptrdiff_t>(i) * stride);
}

template <typename T>
void put(T* first, ptrdiff_t stride, std::size_t i, T value)
{
    if (first)
        *reinterpret_cast<T*>(reinterpret_cast<char*>(first) + static_cast<ptrdiff_t>(i) * stride) = value;
}

// Runs each(i, cache) for every i below count, spread over the processor's
// cores where there are enough readings to be worth a thread; returns how
// many gave a result.
template <typename Each>
std::size_t forEachReading(std::size_t count, Each each)
{
    constexpr std::size_t kReadingsPerThread = 1 << 15;
    const std::size_t threads =
        std::clamp<std::size_t>(count / kReadingsPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::size_t> results(threads);
    const auto run = [&](std::size_t part) {
        const readings::PooledCommandCache cache;
        const std::size_t first = count * part / threads, last = count * (part + 1) / threads;
        for (std::size_t i = first; i < last; ++i)
            results[part] += each(i, *cache.get()) == HUMIDITY_RESULT;
    };
    std::vector<std::thread> helpers;
    for (std::size_t part = 1; part < threads; ++part)
        helpers.emplace_back(run, part);
    run(0);
    for (std::thread& helper : helpers)
        helper.join();
    std::size_t total = 0;
    for (const std::size_t n : results)
        total += n;
    return total;
}

std::size_t refuse(std::size_t count, double* values, ptrdiff_t valuesStride, int32_t* statuses,
                   ptrdiff_t statusesStride)
{
    for (std::size_t i = 0; i < count; ++i) {
        put(values, valuesStride, i, std::numeric_limits<double>::quiet_NaN());
        put(statuses, statusesStride, i, static_cast<int32_t>(HUMIDITY_INVALID_ARGUMENT));
    }
    return 0;
}

humidity_status fromDoubles(humidity_quantity quantity, double dry, double wet, double coefficient, double pressure,
                            humidity_surface wetBulb, CommandCache* cache, double& value)
{
    const ShortestText t(dry), tw(wet), A(coefficient), P(pressure);
    return evaluate(quantity, {t.view(), tw.view(), A.view(), P.view()}, U'.', wetBulb, false, cache, value);
}

humidity_status fromTexts(humidity_quantity quantity, const char* dry, const char* wet, const char* coefficient,
                          const char* pressure, uint32_t separator, humidity_surface wetBulb, CommandCache* cache,
                          double& value)
{
    if (!dry || !wet)
        return HUMIDITY_INVALID_ARGUMENT;
    const std::string defaultA = coefficient ? std::string() : readings::defaultCoefficient(separator);
    const std::array<std::string_view, 4> texts = {dry, wet, coefficient ? std::string_view(coefficient) : defaultA,
                                                   pressure ? std::string_view(pressure) : texts::kDefaultPressure};
    return evaluate(quantity, texts, separator, wetBulb, !coefficient, cache, value);
}

humidity_status saturation(double t, humidity_surface over, CommandCache* cache, double& value)
{
    const ShortestText text(t);
    const std::array<std::string_view, 4> texts = {text.view(), text.view(), texts::kDefaultCoefficient,
                                                   texts::kDefaultPressure};
    return evaluate(over == HUMIDITY_ICE ? HUMIDITY_SATURATION_WET : HUMIDITY_SATURATION_DRY, texts, U'.', over, false,
                    cache, value);
}

humidity_status ofVapourPressure(humidity_quantity quantity, double e, double other, CommandCache* cache,
                                 double& value)
{
    value = std::numeric_limits<double>::quiet_NaN();
    return guarded([&] {
        extended::Scope scope;
        const QuantityOutcome outcome = quantityOfVapourPressure(static_cast<ResultField>(quantity), e, other, other,
                                                                 cache ? &cache->iceSaturation : nullptr);
        if (!outcome.message.empty())
            return statusOf(outcome.message);
        value = outcome.value;
        return HUMIDITY_RESULT;
    });
}

bool ofVapourPressureKnown(humidity_quantity quantity)
{
    return quantity >= HUMIDITY_DEW_POINT && quantity <= HUMIDITY_RELATIVE_HUMIDITY_OVER_ICE;
}

} // namespace

extern "C" {

humidity_status humidity_from_texts(humidity_quantity quantity, const char* dry, const char* wet,
                                    const char* coefficient, const char* pressure, uint32_t decimal_separator,
                                    humidity_surface wet_bulb, double* value)
{
    if (!known(quantity) || !known(wet_bulb) || !value)
        return HUMIDITY_INVALID_ARGUMENT;
    const readings::PooledCommandCache cache;
    return fromTexts(quantity, dry, wet, coefficient, pressure, decimal_separator, wet_bulb, cache.get(), *value);
}

humidity_status humidity_from_doubles(humidity_quantity quantity, double dry, double wet, double coefficient,
                                      double pressure, humidity_surface wet_bulb, double* value)
{
    if (!known(quantity) || !known(wet_bulb) || !value)
        return HUMIDITY_INVALID_ARGUMENT;
    const readings::PooledCommandCache cache;
    return fromDoubles(quantity, dry, wet, coefficient, pressure, wet_bulb, cache.get(), *value);
}

size_t humidity_from_texts_array(humidity_quantity quantity, size_t count, const char* const* dry,
                                 ptrdiff_t dry_stride, const char* const* wet, ptrdiff_t wet_stride,
                                 const char* const* coefficient, ptrdiff_t coefficient_stride,
                                 const char* const* pressure, ptrdiff_t pressure_stride, uint32_t decimal_separator,
                                 humidity_surface wet_bulb, double* values, ptrdiff_t values_stride, int32_t* statuses,
                                 ptrdiff_t statuses_stride)
{
    if (!known(quantity) || !known(wet_bulb) || !dry || !wet || !values)
        return refuse(count, values, values_stride, statuses, statuses_stride);
    return forEachReading(count, [&](std::size_t i, CommandCache& cache) {
        double value;
        const humidity_status status =
            fromTexts(quantity, at(dry, dry_stride, i), at(wet, wet_stride, i),
                      coefficient ? at(coefficient, coefficient_stride, i) : nullptr,
                      pressure ? at(pressure, pressure_stride, i) : nullptr, decimal_separator, wet_bulb, &cache, value);
        put(values, values_stride, i, value);
        put(statuses, statuses_stride, i, static_cast<int32_t>(status));
        return status;
    });
}

size_t humidity_from_doubles_array(humidity_quantity quantity, size_t count, const double* dry, ptrdiff_t dry_stride,
                                   const double* wet, ptrdiff_t wet_stride, const double* coefficient,
                                   ptrdiff_t coefficient_stride, const double* pressure, ptrdiff_t pressure_stride,
                                   humidity_surface wet_bulb, double* values, ptrdiff_t values_stride,
                                   int32_t* statuses, ptrdiff_t statuses_stride)
{
    if (!known(quantity) || !known(wet_bulb) || !dry || !wet || !coefficient || !pressure || !values)
        return refuse(count, values, values_stride, statuses, statuses_stride);
    return forEachReading(count, [&](std::size_t i, CommandCache& cache) {
        double value;
        const humidity_status status =
            fromDoubles(quantity, at(dry, dry_stride, i), at(wet, wet_stride, i),
                        at(coefficient, coefficient_stride, i), at(pressure, pressure_stride, i), wet_bulb, &cache, value);
        put(values, values_stride, i, value);
        put(statuses, statuses_stride, i, static_cast<int32_t>(status));
        return status;
    });
}

humidity_status humidity_saturation_vapour_pressure(double t, humidity_surface over, double* value)
{
    if (!known(over) || !value)
        return HUMIDITY_INVALID_ARGUMENT;
    const readings::PooledCommandCache cache;
    return saturation(t, over, cache.get(), *value);
}

size_t humidity_saturation_vapour_pressure_array(size_t count, const double* t, ptrdiff_t t_stride,
                                                 humidity_surface over, double* values, ptrdiff_t values_stride,
                                                 int32_t* statuses, ptrdiff_t statuses_stride)
{
    if (!known(over) || !t || !values)
        return refuse(count, values, values_stride, statuses, statuses_stride);
    return forEachReading(count, [&](std::size_t i, CommandCache& cache) {
        double value;
        const humidity_status status = saturation(at(t, t_stride, i), over, &cache, value);
        put(values, values_stride, i, value);
        put(statuses, statuses_stride, i, static_cast<int32_t>(status));
        return status;
    });
}

humidity_status humidity_of_vapour_pressure(humidity_quantity quantity, double e, double other, double* value)
{
    if (!ofVapourPressureKnown(quantity) || !value)
        return HUMIDITY_INVALID_ARGUMENT;
    return ofVapourPressure(quantity, e, other, nullptr, *value);
}

size_t humidity_of_vapour_pressure_array(humidity_quantity quantity, size_t count, const double* e,
                                         ptrdiff_t e_stride, const double* other, ptrdiff_t other_stride,
                                         double* values, ptrdiff_t values_stride, int32_t* statuses,
                                         ptrdiff_t statuses_stride)
{
    if (!ofVapourPressureKnown(quantity) || !e || !values)
        return refuse(count, values, values_stride, statuses, statuses_stride);
    return forEachReading(count, [&](std::size_t i, CommandCache& cache) {
        double value;
        const double second = other ? at(other, other_stride, i) : std::numeric_limits<double>::quiet_NaN();
        const humidity_status status = ofVapourPressure(quantity, at(e, e_stride, i), second, &cache, value);
        put(values, values_stride, i, value);
        put(statuses, statuses_stride, i, static_cast<int32_t>(status));
        return status;
    });
}

const char* humidity_status_text(humidity_status status)
{
    if (status >= 1 && static_cast<std::size_t>(status) <= kMessageCount)
        return texts::kMessageCodes[status - 1].message.data();
    static const std::string invalid = errorBoxText(EInvalidOp().what());
    static const std::string zeroDivide = errorBoxText(EZeroDivide().what());
    static const std::string overflow = errorBoxText(EOverflow().what());
    switch (status) {
    case HUMIDITY_INVALID_OPERATION:
        return invalid.c_str();
    case HUMIDITY_DIVISION_BY_ZERO:
        return zeroDivide.c_str();
    case HUMIDITY_OVERFLOW:
        return overflow.c_str();
    default:
        return "";
    }
}

size_t humidity_window_text(double value, uint32_t decimal_separator, char* buffer, size_t size)
{
    const NumberText text = writeNumberText(value, decimal_separator);
    const std::string_view view = text.view();
    if (buffer && size > 0) {
        const std::size_t copied = std::min(view.size(), size - 1);
        std::memcpy(buffer, view.data(), copied);
        buffer[copied] = '\0';
    }
    return view.size();
}

const char* humidity_version(void)
{
    return HUMIDITY_LIBRARY_VERSION;
}

} // extern "C"
