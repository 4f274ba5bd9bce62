#pragma once

#include <QString>
#include <vector>

// The motive texts Banco Sofisa sends on refused entries, instructions and write-offs. Banco Pine words its
// motives the same way and takes its rows from here; Banco Original and Banco Industrial do Brasil send
// the same rows with a few words and stops of their own, held beside Sofisa's in the same row.
namespace talvex::bankslip::sofisaMotivos {

// The Original family's text of a row it does not list.
inline constexpr const char kNaoLista[] = "";

struct Motivo {
    const char* codigo;
    // Sofisa's wording, as it comes through Santander.
    const char* texto;
    // Original's and Industrial's wording: null when it is Sofisa's, kNaoLista when they have no such row.
    const char* original = nullptr;
};

const std::vector<Motivo>& baixa();
const std::vector<Motivo>& instrucao();
const std::vector<Motivo>& entrada();

// Sofisa's text of a code in a group (blanks around the code and its case ignored), without the code;
// null when the group has none.
const char* texto(const std::vector<Motivo>& grupo, const QString& codigo);

// Original's text of a code in a group, the code compared exactly; null when its group has none.
const char* textoOriginal(const std::vector<Motivo>& grupo, const QString& codigo);

} // namespace talvex::bankslip::sofisaMotivos
