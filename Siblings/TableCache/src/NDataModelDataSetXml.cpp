// The XML form of NDataModelDataSet (layout in the header).
#include "TableCache/NDataModelDataSet.h"

#include "Base64.h"
#include "CellValue.h"
#include "ClassLib/StrUtil.h"
#include "DataSetImage.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

const char kRoot[] = "QnDataSet";
// Written to the root element and compared exactly on reading; a text with another version is
// refused.
const char kVersion[] = "1";

// Whether a text survives as plain element text: the parser keeps it byte for
// byte only when it is UTF-8 without control characters other than tab and
// line feed, and is not white space only.
bool IsPlainText(const std::string& s)
{
    if (s.empty())
        return true;
    if (!qnstr::IsValidUtf8(s))
        return false;
    // White space alone would be dropped by the default parse, so such a text has to go out
    // encoded.
    bool allSpace = true;
    for (unsigned char c : s) {
        // Carriage return is refused too, because the parser turns it into a line feed.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return false;
        if (c != ' ' && c != '\t' && c != '\n')
            allSpace = false;
    }
    return !allSpace;
}

// Writes one cell so that its state can be told apart on reading: unset carries the null
// attribute, an empty plain text is a bare element, and blobs or texts that would not survive
// parsing are marked as base64.
void WriteCell(pugi::xml_node row, const NDataValue& cell, bool blob)
{
    pugi::xml_node c = row.append_child("C");
    if (std::holds_alternative<std::monostate>(cell)) {
        c.append_attribute("null") = "1";
        return;
    }
    if (const std::string* s = std::get_if<std::string>(&cell)) {
        if (blob || !IsPlainText(*s)) {
            // The mark is set even for an empty blob, which then has no element text.
            c.append_attribute("enc") = "base64";
            if (!s->empty())
                c.text().set(qntc::Base64Encode(*s).c_str());
        } else if (!s->empty()) {
            c.text().set(s->c_str());
        }
        return;
    }
    c.text().set(qntc::ValueText(cell).c_str());
}

// Reads one cell by the type of its field, which the element itself does not state. The output is
// assigned only on success. Text accepts plain or base64 content and refuses other encodings; a
// number with any encoding is refused.
bool ReadCell(pugi::xml_node c, int type, NDataValue& cell)
{
    // A missing attribute reads as an empty string, so only an explicit "1" makes the cell unset.
    if (std::string(c.attribute("null").value()) == "1") {
        cell = std::monostate{};
        return true;
    }
    const std::string text = c.child_value();
    const std::string enc = c.attribute("enc").value();
    if (IsTextDataFieldType(type)) {
        if (enc == "base64") {
            std::string bytes;
            if (!qntc::Base64Decode(text, bytes))
                return false;
            cell = std::move(bytes);
            return true;
        }
        if (!enc.empty())
            return false;
        cell = text;
        return true;
    }
    if (!enc.empty())
        return false;
    if (type == NFT_Integer) {
        int v = 0;
        if (!qntc::ParseInt(text, v))
            return false;
        cell = v;
        return true;
    }
    double d = 0;
    if (!qntc::ParseDouble(text, d))
        return false;
    cell = d;
    return true;
}

// Builds the whole image from the text and gives up at the first error. The image may then be
// partly filled, so the caller must drop it on false.
bool ParseImage(const std::string& xml, qntc::DataSetImage& image)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node root = doc.child(kRoot);
    if (!root || std::string(root.attribute("version").value()) != kVersion)
        return false;
    image.table = root.attribute("table").value();

    // Fields are read before rows because each cell needs the type of the field at its position.
    for (pugi::xml_node f : root.child("Fields").children("Field")) {
        qntc::DataSetImage::Field field;
        field.name = f.attribute("name").value();
        if (!qntc::ParseInt(f.attribute("type").value(), field.type) ||
            !qntc::ParseInt(f.attribute("width").value(), field.width))
            return false;
        field.blob = std::string(f.attribute("blob").value()) == "1";
        image.fields.push_back(std::move(field));
    }
    for (pugi::xml_node r : root.child("Rows").children("Row")) {
        std::vector<NDataValue> cells;
        for (pugi::xml_node c : r.children("C")) {
            // Checked before the index below is used: with 3 fields, a fourth cell is refused
            // here, and a row of 2 cells is refused after the loop.
            if (cells.size() >= image.fields.size())
                return false;
            NDataValue cell;
            if (!ReadCell(c, image.fields[cells.size()].type, cell))
                return false;
            cells.push_back(std::move(cell));
        }
        if (cells.size() != image.fields.size())
            return false;
        image.rows.push_back(std::move(cells));
    }
    // The checks above cover syntax and cell counts; the image applies its own rules last.
    return image.IsValid();
}

}  // namespace

// Takes an image of the set and writes fields, then rows, replacing whatever the output string
// held. Cells carry no field name, so their order within a row is what ties them to the fields.
int NDataModelDataSet::SaveDataSetXMLBuf(std::string& xml) const
{
    const qntc::DataSetImage image = qntc::DataSetImage::Of(*this);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("version") = kVersion;
    root.append_attribute("table") = image.table.c_str();
    pugi::xml_node fields = root.append_child("Fields");
    for (const auto& f : image.fields) {
        pugi::xml_node n = fields.append_child("Field");
        n.append_attribute("name") = f.name.c_str();
        n.append_attribute("type") = f.type;
        n.append_attribute("width") = f.width;
        n.append_attribute("blob") = f.blob ? "1" : "0";
    }
    pugi::xml_node rows = root.append_child("Rows");
    for (const auto& cells : image.rows) {
        pugi::xml_node row = rows.append_child("Row");
        for (std::size_t i = 0; i < cells.size(); ++i)
            WriteCell(row, cells[i], image.fields[i].blob);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    xml = out.str();
    return 1;
}

// Parses into a separate image first and commits only when all of it was read, so a refused text
// returns 0 and leaves the set as it was. A nonzero clearRows is passed on as the request to
// clear.
int NDataModelDataSet::LoadDataSetXMLBuf(const std::string& xml, int clearRows)
{
    qntc::DataSetImage image;
    if (!ParseImage(xml, image))
        return 0;
    image.CommitTo(*this, clearRows != 0);
    return 1;
}
