#include "fiscal/dfe/print/campos_impressao.h"

namespace talvex::dfe::impressao {

const std::vector<CampoDeConjunto>& camposComunsDoEvento() {
    constexpr auto T = QMetaType::QString;
    constexpr auto I = QMetaType::Int;
    constexpr auto D = QMetaType::QDateTime;
    static const std::vector<CampoDeConjunto> campos = {{"DescricaoTipoEvento", T, 150},
                                                        {"Modelo", T, 2},
                                                        {"Serie", T, 3},
                                                        {"Numero", T, 9},
                                                        {"MesAno", T, 5},
                                                        {"Barras", T, 44},
                                                        {"ChaveAcesso", T, 60},
                                                        {"cOrgao", I},
                                                        {"tpAmb", T, 100},
                                                        {"dhEvento", D},
                                                        {"TipoEvento", T, 6},
                                                        {"DescEvento", T, 100},
                                                        {"nSeqEvento", I},
                                                        {"versaoEvento", T, 10},
                                                        {"cStat", I},
                                                        {"xMotivo", T, 100},
                                                        {"nProt", T, 20},
                                                        {"dhRegEvento", D}};
    return campos;
}

} // namespace talvex::dfe::impressao
