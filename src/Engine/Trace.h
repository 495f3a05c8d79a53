#pragma once
// The engine's diagnostic channel: three optional text files chosen by the trace level.
//
// Errors are reported by constructing an ExceptionData, which writes itself to the error
// trace at once; the caller then carries on with a neutral result. Only an error that the
// caller repairs is thrown, and the repair is written as "RESOLVED". Every unresolved
// report leaves the error trace indented one level deeper, so an error log shows at a
// glance how many problems piled up before each entry. At level 0 (the shipped build)
// every operation except Terminate is a no-op.
#include <string>

// The reporting code's own source line, as the "line" text of a report.
#define TRACE_LINE std::to_string(__LINE__)

namespace TraceDebug {

extern const char* const kNotAvailable;  // "N/A": a note or line that is not written
extern const char* const kErrorFileName;
extern const char* const kDebugFileName;
extern const char* const kVerboseFileName;

class ExceptionData {
public:
    ExceptionData(const std::string& file, const std::string& function, const std::string& message,
                  const std::string& note = kNotAvailable, const std::string& line = kNotAvailable);

    std::string file;
    std::string function;
    std::string message;
    std::string note;
    std::string line;
};

// Opens the trace files for `level` in the working directory, truncating them. Calling it
// again closes the files of the previous call first and starts over at depth 0.
void Initialize(int level);

void LogDebug(const std::string& category, const std::string& function, const std::string& message,
              const std::string& note = kNotAvailable, const std::string& line = kNotAvailable);

void LogResolved(const ExceptionData& error, const std::string& resolution,
                 const std::string& note);

// Writes the error and "!!TERMINATING PROGRAM!!", flushes every trace and aborts: no
// destructor and no shutdown sequence runs.
[[noreturn]] void Terminate(ExceptionData error, const std::string& text);

}  // namespace TraceDebug
