// Fuzz target: the input bytes become the type-tree files (SL_AllComType,
// GJTypeTree and GJ_GJTypeTree) of a private data folder, and the three tree
// singletons are built from them, queried and released.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "RuleBook/CGJType_ListArray.h"
#include "RuleBook/CGJ_GJType_ListArray.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/CSL_GJComTypeTreeManager.h"
#include "TestKit/FuzzKit.h"
#include "Ui/CommandLine.h"

namespace {

namespace fs = std::filesystem;

// Stays empty until the initializer has run, which is how the test entry tells whether the folder
// is still to be made.
fs::path g_dir;

void Write(const char* name, const uint8_t* data, size_t size)
{
    // Opening truncates the previous input's file, and the temporary stream closes at the end of
    // the statement, so the bytes are on disk before a tree is built.
    std::ofstream(g_dir / "界面数据" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Visits every node of the handed-out trees without recursion: a consumer
// that walks them must find each node whole.
size_t CountNodes(const CSL_GJComTypeTreeManager::TreeArray* tree)
{
    // The open nodes wait in a vector, not on the call stack, so deep nesting cannot overflow it.
    // A root with two children counts 1, leaves 2 pending and ends at 3.
    std::vector<const CSL_GJComTypeTreeManager::TreeNode*> pending(tree->begin(), tree->end());
    size_t count = 0;
    while (!pending.empty()) {
        const auto* node = pending.back();
        pending.pop_back();
        ++count;
        // Ends only if no node is its own descendant; a cycle would refill the list forever.
        pending.insert(pending.end(), node->m_Children.begin(), node->m_Children.end());
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qnfuzz::PrivateFolder("typetree");
    fs::create_directories(g_dir / "界面数据");
    CGridFaceManager::Release();
    CGridFaceManager::m_strFilePath = g_dir.string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Covers a driver that calls this entry without the initializer.
    if (g_dir.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    // All three files get the same bytes, and must be written before the first Instance call
    // below.
    Write("SL_AllComType.xml", data, size);
    Write("GJTypeTree.xml", data, size);
    Write("GJ_GJTypeTree.xml", data, size);

    auto* trees = CSL_GJComTypeTreeManager::Instance();
    volatile size_t nodes = CountNodes(trees->GetTreeInfo()) + CountNodes(trees->GetSL_TreeInfo());
    (void)nodes;
    std::string name;
    for (int id : {-1, 0, 100, 101})
        trees->GetComTypeName(id, name);

    auto* types = CGJType_ListArray::Instance();
    std::vector<std::string> texts;
    types->GetAllComTypeArray(texts);
    types->GetAllComTyp_SLGJ_Array(texts);
    CGJTypeBigList bigTypes;
    types->GetListArray(bigTypes);
    for (int id : {100, 101, 301})
        types->GetComTypeName(id, name), types->GetComponentName(id, name);
    // Asks with whatever text the lookups above left in the name.
    int id = 0;
    types->GetComType_ComTypeName(name, id);

    auto* rebar = CGJ_GJType_ListArray::Instance();
    std::vector<unsigned> ids;
    rebar->GetIntComTypeArray(ids);
    rebar->GetComTypeName(101, name);

    // Without the releases the next input would meet the trees built from this one.
    CSL_GJComTypeTreeManager::Release();
    CGJType_ListArray::Release();
    CGJ_GJType_ListArray::Release();
    // Keeps messages from piling up over a long run.
    qnui::CommandLine::Instance().Clear();
    return 0;
}
