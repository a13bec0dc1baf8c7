#include "RuleBook/CQnXml2DataSet.h"

#include "TableCache/NDbDataSet.h"
#include "Xml/XmlDom.h"

NDataModelDataSet* CQnXml2DataSet::GetDataSet(std::string xml)
{
    MSXML::IXMLDOMDocumentPtr doc;
    if (FAILED(doc.CreateInstance("MSXML.domdocument")))
        return nullptr;
    doc->loadXML(xml);
    MSXML::IXMLDOMElementPtr root = doc->documentElement();
    if (!root)
        return nullptr;

    // A root without the table element and the node after it holds no table:
    // answered like a text without a document, not by an exception that a
    // caller checking for null would not expect.
    MSXML::IXMLDOMNodePtr table = root->firstChild();
    if (!table || !table->nextSibling())
        return nullptr;

    auto* set = new NDbDataSet();
    if (MSXML::IXMLDOMNodePtr record = table->firstChild()) {
        for (MSXML::IXMLDOMNodePtr field = record->firstChild(); field; field = field->nextSibling())
            set->AddField(field->nodeName(), 15, 0);
    }
    return set;
}
