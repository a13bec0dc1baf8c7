#include "RuleBook/CQnXml2DataSet.h"

#include "ClassLib/ComError.h"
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

    MSXML::IXMLDOMNodePtr table = root->firstChild();
    if (!table)
        throw _com_error(E_POINTER);
    MSXML::IXMLDOMNodePtr second = table->nextSibling();
    if (!second)
        throw _com_error(E_POINTER);

    auto* set = new NDbDataSet();
    if (MSXML::IXMLDOMNodePtr record = table->firstChild()) {
        for (MSXML::IXMLDOMNodePtr field = record->firstChild(); field; field = field->nextSibling())
            set->AddField(field->nodeName(), 15, 0);
    }
    return set;
}
