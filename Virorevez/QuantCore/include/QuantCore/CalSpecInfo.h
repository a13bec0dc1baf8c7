#pragma once
// Special values of calculation items that formula texts use: section
// sizes, the brick-mould length, and the replacement of the beam and strip
// foundation variables.
#include <string>

class CCalEntity;
class CCalItem;

class CCalSpecInfo {
public:
    virtual ~CCalSpecInfo() = default;

    // Fills the texts that do not hold "NULL": beams (family 1) the width
    // and height from their section properties; columns and openings
    // (families 2 and 6) length, width and height from the attributes.
    // 1 for those families, 0 for the others.
    static int GetSectionSize(CCalEntity* entity, std::string& length, std::string& width, std::string& height);
    // The brick-mould length in metres of a mould item; 0 without item,
    // else 1 (value 0 when it does not apply).
    static int GetZTMLength(CCalEntity* entity, CCalItem* item, double& value);
    static int ReplaceZTMLen(CCalEntity* entity, CCalItem* item, std::string& formula);
    static int ReplaceLWD(CCalEntity* entity, std::string& formula);
    static int ReplaceL(CCalEntity* entity, std::string& formula);

    // Whether the variable occurs in the formula as a whole name, and the
    // replacement of every such occurrence (names inside longer names, as L
    // inside Lq, are left alone).
    static bool HasVariable(const std::string& formula, const std::string& name);
    static void ReplaceVariable(std::string& formula, const std::string& name, const std::string& value);
    // A size text in millimetres as metres with 3 decimals (0 for a text
    // that is no finite number).
    static std::string MillimetresToMetres(const std::string& text);
};
