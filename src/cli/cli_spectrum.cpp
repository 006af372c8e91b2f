// kavrin-cli spectrum RECORD[:UNIT]... -o OUT.csv|OUT.png|OUT.svg [--damping Z]
//                     [--periods FROM:TO:COUNT] [--dt S] [--log] [--period T1] [--size WxH]
// The 5 %-damped (or Z) elastic response spectra of the records: as CSV (record,period,Sa,Sv,Sd;
// Sa in g, Sv in m/s, Sd in m) or as a chart of Sa with their mean and mean +- one standard
// deviation. Records are in g unless their unit is given; a plain record takes its time step
// from --dt.
#include "charts/chart_drawing.h"
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "model/csv.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "records/record_source.h"
#include "records/record_units.h"
#include "records/spectrum_chart.h"
#include "view/png_bytes.h"

#include <QGuiApplication>

#include <ostream>

namespace kavrin::cli {

namespace {

struct Options {
    std::vector<std::string> records;
    std::string output;
    Output format = Output::Csv;
    double damping = 0.05, dt = 0, period = 0;
    std::vector<double> periods = defaultPeriods();
    bool logarithmic = false;
    ImageSize size;
};

Options parseOptions(const Args& args) {
    Options o;
    bool hasOutput = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            o.records.push_back(arg);
            continue;
        }
        if (arg == "--log") {
            o.logarithmic = true;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            o.output = value;
            o.format = outputFormat(value);
            hasOutput = true;
        } else if (arg == "--damping") {
            o.damping = realOf(arg, value);
            checkDamping(o.damping, "--damping");
        } else if (arg == "--periods") {
            o.periods = parsePeriods(value);
        } else if (arg == "--dt") {
            o.dt = realOf(arg, value);
            if (!(o.dt > 0)) throw UsageError{"--dt must be a time step above 0 s, not '" + value + "'"};
        } else if (arg == "--period") {
            o.period = realOf(arg, value);
            if (!(o.period > 0)) throw UsageError{"--period must be above 0 s, not '" + value + "'"};
        } else if (arg == "--size") {
            o.size = parseImageSize(value);
        } else {
            throw UsageError{"unknown option '" + arg + "' (see kavrin-cli --help)"};
        }
    }
    if (o.records.empty() || !hasOutput)
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("spectrum")};
    return o;
}

std::string spectrumCsv(const std::vector<ResponseSpectrum>& spectra,
                        const std::vector<std::string>& names) {
    // Sv and Sd of a record in g are in g s and g s2: metres through g in m/s2.
    const double g = *gravityInLengthUnit("M");
    std::string out = "record,period,Sa,Sv,Sd\n";
    for (size_t r = 0; r < spectra.size(); ++r) {
        const ResponseSpectrum& s = spectra[r];
        const std::string name = csvField(names[r]);
        for (size_t k = 0; k < s.periods.size(); ++k)
            out += name + "," + formatGeneral(s.periods[k]) + "," + formatSignificant(s.Sa[k], 8) +
                   "," + formatSignificant(s.Sv[k] * g, 8) + "," +
                   formatSignificant(s.Sd[k] * g, 8) + "\n";
    }
    return out;
}

}  // namespace

int runSpectrum(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const Options o = parseOptions(args);
        std::vector<ResponseSpectrum> spectra;
        std::vector<std::string> names;
        for (const std::string& text : o.records) {
            const RecordInG record = readRecordInG(parseRecordSource(text, false), o.dt);
            spectra.push_back(responseSpectrum(record.values, record.dt, o.damping, o.periods));
            names.push_back(recordName(record.file));
        }
        std::string bytes;
        if (o.format == Output::Csv) {
            bytes = spectrumCsv(spectra, names);
        } else {
            auto gui = startGuiApplication(true);
            const QSize size(o.size.width, o.size.height);
            QChart* chart = makeSpectrumChart(spectra, names, {o.logarithmic, o.period});
            if (o.format == Output::Png) {
                const QImage image = chartImage(chart, size);
                if (image.isNull()) throw UsageError{"cannot make an image of that size"};
                bytes = pngBytes(image);
            } else {
                bytes = chartSvg(chart, QString::fromStdString(spectrumTitle(spectra)), size)
                            .toStdString();
            }
        }
        writeFileBytes(o.output, bytes);
        out << "Wrote the spectra of " << countOf((long long)spectra.size(), "record", "records")
            << " at " << countOf((long long)o.periods.size(), "period", "periods") << " to "
            << o.output << "\n";
        return 0;
    });
}

}  // namespace kavrin::cli
