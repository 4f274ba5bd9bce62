#pragma once

#include <QString>
#include <vector>

// The motive texts Banco Sofisa sends on refused entries, instructions and write-offs; Banco Pine words its
// motives the same way and takes its rows from here.
namespace talvex::bankslip::sofisaMotivos {

struct Motivo {
    const char* codigo;
    const char* texto;
};

const std::vector<Motivo>& baixa();
const std::vector<Motivo>& instrucao();
const std::vector<Motivo>& entrada();

// The text of a code in a group, without the code; null when the group has none.
const char* texto(const std::vector<Motivo>& grupo, const QString& codigo);

} // namespace talvex::bankslip::sofisaMotivos
