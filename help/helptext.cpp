/*
 * Turns the help pages' source text into plain text for screen readers. helpPageTexts loads
 * ":/helptext/<name>.txt", starts a new page at each "=== " line and passes every other line
 * through plainHelpLine. plainHelpLine drops comment and layout lines, rewrites heading,
 * definition, note, quote and bullet marks, and strips bold, code and italic emphasis. Indented
 * lines under a bullet are joined onto that bullet, and initHelpResources runs before the resource
 * is opened.
 */
#include "help/helptext.h"

#include "help/resources.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace zelvora {

QString plainHelpLine(const QString& raw)
{
    // Only an unindented single '#' marks a comment; "##" headings are kept.
    if (raw.startsWith(QLatin1Char('#')) && !raw.startsWith(QStringLiteral("##")))
        return {}; // a comment of the source
    QString line = raw.trimmed();
    if (line.startsWith(QStringLiteral("@image ")) || line.startsWith(QStringLiteral("@figure "))) {
        // "@image file w h caption": the caption tells what the picture shows.
        const QString caption = line.section(QLatin1Char(' '), 4).trimmed();
        return caption.isEmpty() ? QString() : QStringLiteral("Imagem: ") + caption;
    }
    if (line.startsWith(QLatin1Char('@')))
        return {};
    if (line.startsWith(QStringLiteral("## ")))
        line = line.mid(3);
    else if (line.startsWith(QStringLiteral(":: "))) {
        const QStringList parts = line.mid(3).split(QStringLiteral(" :: "));
        // ":: term :: definition" becomes "term: definition"; any further parts are joined with
        // spaces.
        line = parts.value(0).trimmed() + QStringLiteral(": ") + parts.mid(1).join(QLatin1Char(' ')).trimmed();
    } else if (line.startsWith(QStringLiteral("! ")))
        line = QStringLiteral("Nota: ") + line.mid(2);
    else if (line == QLatin1String(">"))
        return {};
    else if (line.startsWith(QStringLiteral("> ")))
        line = line.mid(2);
    else if (line.startsWith(QStringLiteral("- ")))
        line = QStringLiteral("• ") + line.mid(2);
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    static const QRegularExpression code(QStringLiteral("`([^`]*)`"));
    // The underscore must not touch a word character or backtick, so names like snake_case are
    // left alone.
    static const QRegularExpression italic(QStringLiteral("(?<![\\w`])_(\\S(?:.*?\\S)?)_(?!\\w)"));
    line.replace(bold, QStringLiteral("\\1"));
    line.replace(code, QStringLiteral("\\1"));
    line.replace(italic, QStringLiteral("\\1"));
    return line;
}

std::vector<HelpPageText> helpPageTexts(const QString& pageName)
{
    initHelpResources();
    std::vector<HelpPageText> pages;
    QFile file(QStringLiteral(":/helptext/%1.txt").arg(pageName));
    // A missing resource yields no pages.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pages;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList body;
    // Stores the collected lines as the current page's text. Calling it after the loop gives the
    // last page its text.
    auto close = [&] {
        if (!pages.empty())
            pages.back().text = body.join(QLatin1Char('\n'));
        body.clear();
    };
    for (const QString& raw : lines) {
        if (raw.startsWith(QStringLiteral("=== "))) {
            close();
            pages.push_back({raw.mid(4).trimmed(), QString()});
            continue;
        }
        // Lines before the first "=== " header are dropped.
        if (pages.empty())
            continue;
        // An indented line continues the bullet item above it.
        if (raw.startsWith(QStringLiteral("  ")) && !body.isEmpty() && body.back().startsWith(QStringLiteral("• "))) {
            body.back() += QLatin1Char(' ') + raw.trimmed();
            continue;
        }
        const QString line = plainHelpLine(raw);
        if (!line.isEmpty())
            body << line;
    }
    close();
    return pages;
}

} // namespace zelvora
