// libFuzzer target for the station logo reader: any bytes a web server sends as a logo give either
// no image or one within the size limits.
#include "player/ui/stationlogo.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "logo_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    const QImage logo = decodeLogo(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!logo.isNull() &&
        (logo.width() > logoSideLimit || logo.height() > logoSideLimit || static_cast<qsizetype>(size) > logoByteLimit))
        std::abort();
    return 0;
}
