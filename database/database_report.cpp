/*
 * Builds the text report of a strand database in one string. The main routine first settles which
 * options apply, then writes the conditions, if wanted, and the records one after another. For a
 * full analysis it hands each written record to a helper that computes strand properties under the
 * conditions in the context. Numbers there are right-aligned by padding labels to a fixed width,
 * so label widths and number formats must be changed together.
 */
#include "database/database_report.h"

#include <string>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "database/database_ids.h"
#include "database/record_fields.h"
#include "platform/core/string_table.h"

namespace {

// Two blanks, then the label padded to width; a longer label stands whole.
void Label(CString& out, const char* label, int width) {
    // The two blanks are not part of width: "Tm:" with width 18 gets 15 blanks and the value
    // starts after column 20.
    out += "  ";
    out += label;
    for (int n = static_cast<int>(std::string(label).size()); n < width; ++n)
        out += ' ';
}

void AppendFormat(CString& out, const char* format, double value) {
    CString text;
    text.Format(format, value);
    out += text;
}

void StrandLine(CString& out, const char* letters) {
    out += "5' ";
    out += letters;
    out += " 3'";
}

void WriteProperties(CString& out, const DBRecord& r, const DatabaseReportContext& context) {
    const CString letters = UpperSequence(r);
    const WORD length = static_cast<WORD>(letters.GetLength());
    const BOOL rna = context.m_rna;
    out += "\n  ";
    out += CString(std::string(40, '-').c_str());
    out += '\n';
    Label(out, "Tm:", 18);
    // The Tm is stored in tenths of a degree: 613 prints as 61.3.
    AppendFormat(out, "%10.1f", 0.1 * r.m_tm);
    // The literal is split because a hex escape takes in every hex digit that follows, and the C
    // would become part of it.
    out +=
        " \xC2\xB0"
        "C\n";
    CString label;
    label.Format(
        "deltaG (%d \xC2\xB0"
        "C): ",
        context.m_degrC);
    // The degree sign is one column though two bytes.
    out += "  ";
    out += label;
    // The length counts bytes, hence the 1 taken off. At 25 degrees the label has 17 bytes but 16
    // columns, so 2 blanks bring it to 18, level with the other labels.
    for (int n = label.GetLength() - 1; n < 18; ++n)
        out += ' ';
    const short energy = StretchFreeEnergy(letters, 0, length, rna, context.m_degrC + 273.15f);
    // Energies are held as positive when stabilizing, in tenths; the factor restores the usual
    // sign, so 250 prints as -25.0.
    AppendFormat(out, "%10.1f", -0.1 * energy);
    out += " kcal/mol\n";
    const double degeneracy = DegeneracyProduct(letters, length);
    // A strand with a product of 1 gets no line. Above 10000 the format turns to exponents: 4096
    // prints in full, 65536 as 6.55E+04.
    if (degeneracy > 1.0) {
        Label(out, "Degeneracy:", 18);
        AppendFormat(out, degeneracy <= 10000 ? "%10.0f" : "%10.2E", degeneracy);
        out += '\n';
    }
    const float extinction = ExtinctionCoefficientNN(letters, 0, length, rna);
    Label(out, "1/E:", 18);
    // An extinction coefficient of 200 gives 1000 / 200 = 5.00 nmol. Zero prints as 0.00 instead
    // of being divided by.
    AppendFormat(out, "%10.2f", extinction != 0 ? 1000.0 / extinction : 0.0);
    out += " nmol/A260\n";
    // These 20 blanks equal the label's indent and width, so the mass per A260 stands under the
    // amount. With a coefficient of 200, a strand of mass 6000 gives 30.0.
    out += CString(std::string(20, ' ').c_str());
    AppendFormat(out, "%10.1f", extinction != 0 ? MrOfStretch(letters, 0, length, rna) / extinction : 0.0);
    out += " \xC2\xB5g/A260\n";
    Label(out, "3' dim. deltaG:", 18);
    if (r.m_dimerStability > 0) {
        AppendFormat(out, "%10.1f", -0.1 * r.m_dimerStability);
        out += " kcal/mol (";
        out += MultiplexTag(r, context.m_levelCount);
        out += ')';
    } else {
        out += "No 3'-end dimer formation";
    }
    if (r.m_bestEfficiency != DB_EFFICIENCY_UNKNOWN) {
        // The dimer line was left open, so the line end comes first here; without an efficiency
        // the rule below supplies it.
        out += '\n';
        Label(out, "P.E.:", 10);
        CString value;
        value.Format("%d/%d", r.m_bestEfficiency, r.m_perfectEfficiency);
        CString field;
        // The narrower label and wider field still end at column 30 like the numbers above: 2 + 10
        // + 18 against 2 + 18 + 10.
        field.Format("%18s", static_cast<const char*>(value));
        out += field;
    }
    out += "\n  ";
    out += CString(std::string(40, '-').c_str());
}

}  // namespace

const char* MultiplexTag(const DBRecord& record, int levelCount) {
    if (record.m_multiplexLevel == 0)
        return "D";
    if (record.m_multiplexLevel == DB_MULTIPLEX_SEED)
        return "M";
    // Must come before the next test, which a single level would also meet and so return "C". With
    // 3 levels, level 3 gives "C" and levels 1 and 2 give "NC".
    if (record.m_multiplexLevel == 1 && levelCount == 1)
        return "SC";
    if (record.m_multiplexLevel == levelCount)
        return "C";
    return "NC";
}

CString ShortMonthName(int month) {
    if (month < 1 || month > 12)
        return CString();
    const char* name = LookupString(IDS_DB_MONTH_FIRST + static_cast<UINT>(month - 1));
    // Cuts the full name to its first three bytes, "January" to "Jan"; a name that is not found
    // gives an empty text.
    return CString(std::string(name ? name : "").substr(0, 3).c_str());
}

CString DatabaseReportText(const CDBList* list, const DatabaseReportContext& context, BOOL full, BOOL selectedOnly) {
    CString out("\n\n");
    if (!list || list->GetSize() == 0) {
        out += "Database is empty.";
        return out;
    }
    full = full && context.m_linked;
    // If no record is marked, the selected-only choice is dropped below and the whole list is
    // reported rather than none of it.
    bool anyMarked = false;
    for (int i = 0; i < list->GetSize(); ++i)
        anyMarked = anyMarked || (list->GetAt(i).m_flags & DBF_SELECTED);
    selectedOnly = selectedOnly && anyMarked;
    if (full) {
        CString text;
        out += "Checked Against:";
        out += context.m_linkedTitle;
        out += '\n';
        text.Format("Salt Concentration:%.1f mM\n", context.m_salt);
        out += text;
        text.Format("Nucleic Acid Concentration:%.1f pM\n", context.m_concentration);
        out += text;
        // The casts make the arguments match %ld whatever type LONG is.
        text.Format("Positive Strand Primer Search Range:%ld to %ld\n", static_cast<long>(context.m_positiveFrom),
                    static_cast<long>(context.m_positiveTo));
        out += text;
        text.Format("Negative Strand Primer Search Range:%ld to %ld\n", static_cast<long>(context.m_negativeFrom),
                    static_cast<long>(context.m_negativeTo));
        out += text;
        out += CString(std::string(80, '-').c_str());
        out += "\n\n";
    }
    bool first = true;
    for (int i = 0; i < list->GetSize(); ++i) {
        const DBRecord& r = list->GetAt(i);
        if (selectedOnly && !(r.m_flags & DBF_SELECTED))
            continue;
        // The separator goes before a record, not after it, so skipped records leave no gaps and
        // the report does not end in blank lines.
        if (!first)
            out += "\n\n";
        first = false;
        CString head;
        // Marked and unmarked records both take two columns before the number, a star or blanks,
        // so the numbers start level.
        head.Format("%s#%ld; %d %s %d; ", (r.m_flags & DBF_SELECTED) ? "* " : "  ", static_cast<long>(r.m_number),
                    r.m_day, static_cast<const char*>(ShortMonthName(r.m_month)), r.m_year);
        out += head;
        if (r.m_id)
            out += r.m_id;
        out += "\n  ";
        StrandLine(out, r.m_sequence ? r.m_sequence : "");
        if (r.m_reference && *r.m_reference) {
            out += "\n  Reference: ";
            out += r.m_reference;
        }
        if (r.m_comments && *r.m_comments) {
            out += "\n  Comments: ";
            out += r.m_comments;
        }
        if (full)
            WriteProperties(out, r, context);
    }
    return out;
}
