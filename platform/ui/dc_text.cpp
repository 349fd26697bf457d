/*
 * Turns logical fonts into Qt fonts and implements the text calls of the drawing context on top of
 * them. TextOut and ExtTextOut decode their bytes with TextOf and end in CDCImpl::Text, which
 * measures the string, finds its baseline with TextOrigin and draws either on the printer or
 * through Paint. DrawText lays text out in a rectangle by translating the DT_ flags to Qt's and
 * calls Paint itself. Colours, background mode, alignment and clip come from the shared m_state,
 * so a call draws with whatever was selected before it. The measuring calls use the same font and
 * the same Shown text as the drawing, which keeps extents and output in step.
 */
#include "platform/ui/dc_text.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <cstring>

#include "platform/ui/dc_impl.h"

namespace {

// The installed faces that stand in for the faces the program names.
QStringList FamiliesFor(const QString& face, BYTE pitchAndFamily) {
    // The lower-case copy serves the comparisons alone; an unknown face goes into the list in its
    // own spelling.
    const QString name = face.toLower();
    if (name == "courier new" || name == "courier" || name == "fixedsys" || name == "terminal")
        return {"Liberation Mono", "DejaVu Sans Mono", "Monospace"};
    if (name == "ms sans serif" || name == "arial" || name == "ms shell dlg" || name == "helv" || name == "system" ||
        name == "microsoft sans serif" || name == "tahoma")
        return {"Liberation Sans", "DejaVu Sans", "Sans Serif"};
    if (name == "ms serif" || name == "times new roman" || name == "tms rmn")
        return {"Liberation Serif", "DejaVu Serif", "Serif"};
    if (name == "symbol")
        return {"DejaVu Sans", "Liberation Sans", "Sans Serif"};
    // An unknown face is tried first under its own name, followed by substitutes chosen from the
    // family bits. A face "Foo" with FF_ROMAN gives Foo, Liberation Serif, Serif; an empty name
    // gives the substitutes alone.
    QStringList families;
    if (!face.isEmpty())
        families << face;
    // The high four bits carry the family and the low two the pitch, so each is masked out before
    // it is compared.
    switch (pitchAndFamily & 0xF0) {
        case FF_MODERN:
            families << "Liberation Mono"
                     << "Monospace";
            break;
        case FF_ROMAN:
            families << "Liberation Serif"
                     << "Serif";
            break;
        default:
            // With no family to go by, the pitch decides, so a fixed-pitch request still gets a
            // monospaced face.
            if ((pitchAndFamily & 0x03) == FIXED_PITCH)
                families << "Liberation Mono"
                         << "Monospace";
            else
                families << "Liberation Sans"
                         << "Sans Serif";
            break;
    }
    return families;
}

}  // namespace

QFont QtFontFor(const LOGFONT& logFont) {
    QFont font;
    font.setFamilies(FamiliesFor(QString::fromUtf8(logFont.lfFaceName), logFont.lfPitchAndFamily));
    // Either the pitch bits or the modern family is enough to make the font fixed.
    const bool fixed =
        (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH || (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN;
    font.setStyleHint(fixed                                           ? QFont::TypeWriter
                      : (logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN ? QFont::Serif
                                                                      : QFont::SansSerif);
    font.setFixedPitch(fixed);
    // A weight of zero or less means no preference and becomes Normal; others are held to 1 to
    // 1000, the range Qt accepts.
    font.setWeight(logFont.lfWeight <= 0 ? QFont::Normal
                                         : static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // A negative height goes straight to the pixel size: -12 gives 12 pixels.
    if (logFont.lfHeight < 0) {
        font.setPixelSize(-logFont.lfHeight);
    } else {
        // A positive height is the whole cell, leading included.
        const int cell = logFont.lfHeight == 0 ? 16 : logFont.lfHeight;
        // The cell height is set as a trial pixel size, since the real height of the face is known
        // only once it is measured. A height of 0 counts as a cell of 16.
        font.setPixelSize(cell);
        const int measured = QFontMetrics(font).height();
        // The size is scaled down in proportion when the face comes out taller than the cell: a
        // cell of 16 that measures 19 gives 16 * 16 / 19 = 13. A face that already fits is not
        // enlarged. The lower bound of 1 matters for tiny cells, where the division can reach 0,
        // which is no valid pixel size.
        if (measured > cell)
            font.setPixelSize(std::max(1, cell * cell / measured));
    }
    return font;
}

QString SymbolText(const QString& text) {
    // Both tables are indexed by the letter's distance from A or a and must keep 26 entries in
    // that order. C is at index 2 and gives Χ, J at index 9 gives ϑ.
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    QString mapped = text;
    for (QChar& ch : mapped) {
        // Letters are replaced one for one, so the length stays the same; digits, punctuation and
        // anything else outside the two ranges pass unchanged.
        const char16_t code = ch.unicode();
        if (code >= 'A' && code <= 'Z')
            ch = QChar(upper[code - 'A']);
        else if (code >= 'a' && code <= 'z')
            ch = QChar(lower[code - 'a']);
    }
    return mapped;
}

QString TextOf(LPCTSTR text, int count) {
    if (!text)
        return {};
    // The count is in bytes, not characters, so a letter outside ASCII takes up more than one of
    // it. Only a negative count looks for the terminator; otherwise the caller vouches for that
    // many readable bytes.
    return QString::fromUtf8(text, count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count);
}

// The place of a text's left end and baseline under the alignment.
QPoint CDCImpl::TextOrigin(int x, int y, const QFontMetrics& metrics, int width) const {
    // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit. The wider masks are
    // therefore compared whole and tested first; a plain bit test would confuse them. With x = 100
    // and a width of 40, centred text starts at 80 and right-aligned text at 60.
    const UINT align = m_state.textAlign;
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        return QPoint(x, y);
    // Here y is the bottom of the cell, so the baseline lies one descent above it: y = 50 with a
    // descent of 3 gives 47.
    if (align & TA_BOTTOM)
        return QPoint(x, y - metrics.descent());
    // By default y is the top of the cell: y = 50 with an ascent of 12 puts the baseline at 62.
    return QPoint(x, y + metrics.ascent());
}

// Both branches paint in the same order: the opaque rectangle, the band behind the text, then the
// glyphs. A later step covers an earlier one, so the order must stay.
bool CDCImpl::Text(int x, int y, const QString& text, const QRect* clipTo, const QRect* opaque) const {
    const QFont font = Font();
    const QFontMetrics metrics = Metrics(font);
    const QString shown = Shown(text);
    const int width = metrics.horizontalAdvance(shown);
    if (m_printer) {
        // Glyphs stay upright whichever way y grows: the text is placed in device
        // coordinates.
        const QTransform map = LogicalToDevice();
        // Only the reference point is mapped; the alignment is then worked out in device units
        // with the width and ascent as measured.
        const QPoint base = TextOrigin(map.map(QPoint(x, y)).x(), map.map(QPoint(x, y)).y(), metrics, width);
        // The save and restore keep this call's clip, font and pen from leaking into the next
        // drawing on the shared printer painter.
        m_printer->save();
        if (m_state.clip)
            m_printer->setClipRegion(*m_state.clip);
        if (opaque)
            m_printer->fillRect(map.mapRect(*opaque), ColorOf(m_state.bkColor));
        // IntersectClip narrows the clip region set above; replacing it would let text out of the
        // selected clip.
        if (clipTo)
            m_printer->setClipRect(map.mapRect(*clipTo), Qt::IntersectClip);
        // The band covers just the text cell. A baseline of 62 with an ascent of 12 puts its top
        // at 50.
        if (m_state.bkMode == OPAQUE)
            m_printer->fillRect(QRect(base.x(), base.y() - metrics.ascent(), width, metrics.height()),
                                ColorOf(m_state.bkColor));
        m_printer->setFont(font);
        m_printer->setPen(ColorOf(m_state.textColor));
        m_printer->drawText(base, shown);
        m_printer->restore();
        return true;
    }
    const QPoint base = TextOrigin(x, y, metrics, width);
    return Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        if (opaque)
            painter.fillRect(*opaque, ColorOf(m_state.bkColor));
        if (clipTo)
            painter.setClipRect(*clipTo, Qt::IntersectClip);
        if (m_state.bkMode == OPAQUE)
            painter.fillRect(QRect(base.x(), base.y() - metrics.ascent(), width, metrics.height()),
                             ColorOf(m_state.bkColor));
        painter.setFont(font);
        painter.setPen(ColorOf(m_state.textColor));
        painter.drawText(base, shown);
    });
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    return m_pImpl->Text(x, y, TextOf(lpszString, nCount), nullptr, nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str.c_str(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount) {
    // The optional must live until Text returns, because the two pointers below point into it.
    // Without a rectangle both stay null and the ETO_ options have no effect.
    std::optional<QRect> rect;
    if (lpRect)
        rect = ToQRect(*lpRect);
    const QRect* opaque = rect && (nOptions & ETO_OPAQUE) ? &*rect : nullptr;
    const QRect* clip = rect && (nOptions & ETO_CLIPPED) ? &*rect : nullptr;
    // The cast turns a count of (UINT)-1 into -1, which TextOf reads as everything up to the
    // terminator.
    return m_pImpl->Text(x, y, TextOf(lpszString, static_cast<int>(nCount)), clip, opaque);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str) {
    return ExtTextOut(x, y, nOptions, lpRect, str.c_str(), static_cast<UINT>(str.GetLength()));
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!lpRect)
        return 0;
    const QString text = m_pImpl->Shown(TextOf(lpszString, nCount));
    int flags = 0;
    if (nFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (nFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical alignment counts only for a single line; several lines start at the top whatever
    // DT_VCENTER or DT_BOTTOM says.
    if (nFormat & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (nFormat & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (nFormat & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (nFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Prefix handling is on unless DT_NOPREFIX turns it off: an ampersand then marks the next
    // letter as the mnemonic instead of being drawn.
    if (!(nFormat & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    if (nFormat & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    const QFont font = m_pImpl->Font();
    const QFontMetrics metrics(font);
    const QRect box = ToQRect(*lpRect);
    // For several lines this rectangle is the final measure; for a single line its size and place
    // are replaced below.
    QRect used = metrics.boundingRect(box, flags, text);
    if (nFormat & DT_SINGLELINE) {
        // One line measures as TextOut does: by advance, one cell high.
        QString shown = text;
        // The ampersands are not drawn, so they must not add to the width. Each one is dropped and
        // the character after it kept: "&File" measures as "File" and "A&&B" as "A&B".
        if (!(nFormat & DT_NOPREFIX))
            shown.replace(QRegularExpression("&(.)"), "\\1");
        used.setWidth(metrics.horizontalAdvance(shown));
        used.setHeight(metrics.height());
        if (nFormat & DT_CENTER)
            used.moveLeft(box.left() + (box.width() - used.width()) / 2);
        else if (nFormat & DT_RIGHT)
            used.moveRight(box.right());
        else
            used.moveLeft(box.left());
        if (nFormat & DT_VCENTER)
            used.moveTop(box.top() + (box.height() - used.height()) / 2);
        else if (nFormat & DT_BOTTOM)
            used.moveBottom(box.bottom());
        else
            used.moveTop(box.top());
    }
    // DT_CALCRECT draws nothing: the left and top stay as the caller gave them, and only the right
    // and bottom are rewritten.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + used.width();
        lpRect->bottom = lpRect->top + used.height();
        return used.height();
    }
    m_pImpl->Paint(QPainter::CompositionMode_SourceOver, [&](QPainter& painter) {
        if (!(nFormat & DT_NOCLIP))
            painter.setClipRect(box, Qt::IntersectClip);
        // The background goes behind the measured text only, not over the whole box.
        if (m_pImpl->m_state.bkMode == OPAQUE)
            painter.fillRect(used, ColorOf(m_pImpl->m_state.bkColor));
        painter.setFont(font);
        painter.setPen(ColorOf(m_pImpl->m_state.textColor));
        painter.drawText(box, flags, text);
    });
    return used.height();
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.c_str(), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    // The text is measured with the metrics Text uses, then the result is converted to logical
    // units.
    const QFontMetrics metrics = m_pImpl->Metrics(m_pImpl->Font());
    return CSize(m_pImpl->ToLogicalX(metrics.horizontalAdvance(m_pImpl->Shown(TextOf(lpszString, nCount)))),
                 m_pImpl->ToLogicalY(metrics.height()));
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.c_str(), str.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const {
    if (!lpMetrics)
        return FALSE;
    const QFont font = m_pImpl->Font();
    const QFontMetrics metrics = m_pImpl->Metrics(font);
    // Weight, styles and character set are reported as requested in the logical font, while the
    // sizes come from the font Qt resolved.
    const LOGFONT& logFont = m_pImpl->m_state.fontDesc;
    const CDCImpl& impl = *m_pImpl;
    TEXTMETRIC tm{};
    tm.tmAscent = impl.ToLogicalY(metrics.ascent());
    tm.tmDescent = impl.ToLogicalY(metrics.descent());
    // The height is summed from the converted parts, so ascent plus descent equals it even after
    // rounding.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The character height the font was asked for; the rest of the cell is leading.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - impl.ToLogicalY(font.pixelSize()));
    tm.tmExternalLeading = std::max<LONG>(0, impl.ToLogicalY(metrics.leading()));
    tm.tmAveCharWidth = impl.ToLogicalX(metrics.averageCharWidth());
    tm.tmMaxCharWidth = impl.ToLogicalX(metrics.maxWidth());
    // A weight of zero or less reports FW_NORMAL, matching the Normal that QtFontFor picks for it.
    tm.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    tm.tmItalic = logFont.lfItalic;
    tm.tmUnderlined = logFont.lfUnderline;
    tm.tmStruckOut = logFont.lfStrikeOut;
    // As on Windows, the low bit is set for a variable-pitch font.
    tm.tmPitchAndFamily = static_cast<BYTE>((logFont.lfPitchAndFamily & 0xF0) | (QFontInfo(font).fixedPitch() ? 0 : 1));
    tm.tmCharSet = logFont.lfCharSet;
    *lpMetrics = tm;
    return TRUE;
}
