/*
 * Keeps all trace state in one process-wide Streams record that every call reaches through
 * State(). Initialize opens up to three files by level, and every other call checks its own stream
 * and does nothing while that file is closed. ExceptionData's constructor raises a shared depth
 * counter and LogResolved lowers it, so a report and its resolution sit at the same indent.
 * LogDebug also copies debug entries into the verbose file when that file is open, and Terminate
 * writes a last entry, flushes the open streams and aborts.
 */
#include "Engine/Trace.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace TraceDebug {

// Note and line texts are compared by value against this text, and an entry leaves out any note or
// line that equals it.
const char* const kNotAvailable = "N/A";
const char* const kErrorFileName = "TraceError.txt";
const char* const kDebugFileName = "TraceDebug.txt";
const char* const kVerboseFileName = "TraceVerbose.txt";

namespace {
constexpr const char* kIndentUnit = "  ";
// Reports that are never resolved deepen the nesting for good; past this depth the
// indent stops growing, so a long run of them cannot swell the file.
constexpr int kMaxIndentUnits = 8;
constexpr const char* kFromDebug = "{FROM DEBUG}";
constexpr const char* kTerminating = "!!TERMINATING PROGRAM!!";

// The depth field counts the reports that are not yet resolved. A stream stays null while the
// level that opens it has not been reached.
struct Streams {
    int level = 0;
    int depth = 0;
    std::unique_ptr<std::ofstream> error;
    std::unique_ptr<std::ofstream> debug;
    std::unique_ptr<std::ofstream> verbose;
};

// Deliberately leaked: the trace stays usable by reports made from static destructors.
Streams& State() {
    static Streams* streams = new Streams();
    return *streams;
}

std::unique_ptr<std::ofstream> Open(const char* name, const char* greeting) {
    auto stream = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc);
    *stream << greeting << std::endl << std::endl;
    return stream;
}

// Writes two spaces per unit, up to kMaxIndentUnits. Depth 12 gives 8 units, or 16 spaces, and
// zero or negative units write nothing.
void Indent(std::ostream& out, int units) {
    for (int i = 0; i < units && i < kMaxIndentUnits; ++i) {
        out << kIndentUnit;
    }
}

std::string Heading(const ExceptionData& error) {
    return "(" + error.file + ") " + error.function + ": " + error.message;
}
}  // namespace

ExceptionData::ExceptionData(const std::string& file, const std::string& function,
                             const std::string& message, const std::string& note,
                             const std::string& line)
    : file(file), function(function), message(message), note(note), line(line) {
    Streams& s = State();
    if (!s.error) {
        return;
    }
    // The first report after Initialize makes depth 1, so its heading is unindented and its note
    // and line go one unit in. A second unresolved report goes one unit deeper throughout.
    const int depth = ++s.depth;
    std::ostream& out = *s.error;
    Indent(out, depth - 1);
    out << Heading(*this) << std::endl;
    if (note != kNotAvailable) {
        Indent(out, depth);
        out << "Note: " << note << std::endl;
    }
    if (line != kNotAvailable) {
        Indent(out, depth);
        out << "Line: " << line << std::endl;
    }
    out << std::endl;
}

void Initialize(int level) {
    Streams& s = State();
    s.error.reset();
    s.debug.reset();
    s.verbose.reset();
    s.depth = 0;
    s.level = level;
    if (level <= 0) {
        return;
    }
    s.error = Open(kErrorFileName, "Trace Error Initialized.");
    if (level < 2) {
        return;
    }
    s.debug = Open(kDebugFileName, "Trace debug initialized.");
    if (level < 3) {
        return;
    }
    s.verbose = Open(kVerboseFileName, "Trace verbose initialized.");
}

void LogDebug(const std::string& category, const std::string& function, const std::string& message,
              const std::string& note, const std::string& line) {
    Streams& s = State();
    if (!s.debug) {
        return;
    }
    // The verbose copy puts the {FROM DEBUG} tag before the category and leaves out the line text.
    if (s.verbose) {
        std::ostream& out = *s.verbose;
        out << "(" << kFromDebug << category << ") " << function << " : " << message << std::endl;
        if (note != kNotAvailable) {
            out << "  Note: " << note << std::endl;
        }
        out << std::endl;
    }
    std::ostream& out = *s.debug;
    out << "(" << category << ") " << function << " : " << message << std::endl;
    if (note != kNotAvailable) {
        out << "  Note: " << note << std::endl;
    }
    if (line != kNotAvailable) {
        out << "Line: " << line << std::endl;
    }
    out << std::endl;
}

void LogResolved(const ExceptionData& error, const std::string& resolution,
                 const std::string& note) {
    Streams& s = State();
    if (!s.error) {
        return;
    }
    std::ostream& out = *s.error;
    // The resolution is written at the latest report's indent before depth drops. With two reports
    // open, it sits one unit in, and the next report returns to that level.
    Indent(out, s.depth - 1);
    out << Heading(error) << " - RESOLVED: " << resolution << std::endl;
    Indent(out, s.depth);
    out << "Note: " << note << std::endl;
    out << std::endl;
    --s.depth;
}

void Terminate(ExceptionData error, const std::string& text) {
    Streams& s = State();
    if (s.error) {
        std::ostream& out = *s.error;
        out << std::endl << std::endl;
        out << Heading(error) << text << std::endl;
        out << kTerminating << std::endl;
    }
    // These streams are flushed explicitly because std::abort runs no destructors, so buffered
    // entries would otherwise be lost.
    for (std::ofstream* stream : {s.verbose.get(), s.debug.get(), s.error.get()}) {
        if (stream) {
            stream->flush();
        }
    }
    std::abort();
}

}  // namespace TraceDebug
