// The help pages and their pictures are made by two tools from the text sources and the study
// window's own drawing code, and the results are committed. This test makes them again in a
// scratch folder and compares: a change to a text source, to the layout or to the drawing code
// that changes a page or a picture fails here until the regenerated files are committed
// (help/pagegen/regenerate).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString pagegen = QStringLiteral(ZELVORA_PAGEGEN);
const QString pagetext = QStringLiteral(ZELVORA_PAGETEXT);
const QString committedPages = QStringLiteral(ZELVORA_PAGES_DIR);
const QString textSources = QStringLiteral(ZELVORA_PAGE_TEXT_DIR);

/// Runs a tool offscreen; its exit code, with its error output for the failure message.
int run(const QString& program, const QStringList& arguments, QString* errors)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The number of pixels in which two pictures differ, or -1 when their sizes differ or one
/// cannot be read. PNG files are compared by their pixels, not their bytes, so that another
/// version of the PNG encoder does not count as a change.
long long differingPixels(const QString& a, const QString& b)
{
    const QImage first = QImage(a).convertToFormat(QImage::Format_ARGB32);
    const QImage second = QImage(b).convertToFormat(QImage::Format_ARGB32);
    if (first.isNull() || second.isNull() || first.size() != second.size())
        return -1;
    long long differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            differing += p[x] != q[x];
    }
    return differing;
}

TEST(HelpPages, RegenerateToTheCommittedFiles)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir out(scratch.path());
    ASSERT_TRUE(out.mkpath(QStringLiteral("images")));

    QString errors;
    ASSERT_EQ(run(pagegen, {out.filePath(QStringLiteral("images"))}, &errors), 0) << errors.toStdString();
    ASSERT_EQ(run(pagetext, {QStringLiteral("build"), textSources, out.path()}, &errors), 0) << errors.toStdString();

    const QDir committed(committedPages);
    const QStringList pages = committed.entryList({QStringLiteral("*.svg"), QStringLiteral("pages.qrc")}, QDir::Files);
    ASSERT_EQ(pages.size(), 70); // the 69 pages and their resource list
    EXPECT_EQ(out.entryList({QStringLiteral("*.svg"), QStringLiteral("pages.qrc")}, QDir::Files), pages);
    for (const QString& name : pages)
        EXPECT_EQ(contents(out.filePath(name)), contents(committed.filePath(name)))
            << name.toStdString() << " differs from the page made from the text sources";

    const QDir committedImages(committed.filePath(QStringLiteral("images")));
    const QDir madeImages(out.filePath(QStringLiteral("images")));
    const QStringList pictures = committedImages.entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_EQ(madeImages.entryList({QStringLiteral("*.png")}, QDir::Files), pictures);
    for (const QString& name : pictures)
        EXPECT_EQ(differingPixels(madeImages.filePath(name), committedImages.filePath(name)), 0)
            << name.toStdString() << " differs from the picture the drawing code makes now";
}

} // namespace
