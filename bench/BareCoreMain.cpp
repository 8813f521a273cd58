// quillery_bare_core: the least a command-line program on Qt Core does, its
// application object made from its arguments and one line printed, against
// which the start of qlytool is measured.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%lld arguments\n", static_cast<long long>(QCoreApplication::arguments().size()));
    return 0;
}
