// The look-ups of occurrence codes, types and texts over the bank's tables.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/banks/ruve_bancos_tabela_ocorrencias.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"

using talvex::bankslip::linhaDoCodigo;
using talvex::bankslip::linhaDoTipo;

namespace {
// The first row of the type, among those with a text when the table says so.
const talvex::bankslip::OcorrenciaRetorno*
linhaDoTipoNaTabela(const talvex::bankslip::TabelaOcorrenciasRetorno& t, TRUVeTipoOcorrencia tipo) {
    if (!t.tipoSoComDescricao)
        return linhaDoTipo(t.linhas, tipo);
    for (const talvex::bankslip::OcorrenciaRetorno& o : t.linhas)
        if (o.tipo == tipo && o.descricao)
            return &o;
    return nullptr;
}
} // namespace

const talvex::bankslip::TabelaOcorrenciasRetorno*
TRUVeBancoClass::OcorrenciasDoLayout(const talvex::bankslip::TabelaOcorrenciasRetorno& A240,
                                     const talvex::bankslip::TabelaOcorrenciasRetorno& A400) const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? &A240 : &A400;
}

TRUVeTipoOcorrencia TRUVeBancoClass::CodOcorrenciaToTipo(int CodOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return TRUVeTipoOcorrencia::toRemessaRegistrar;
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoCodigo(tabela->linhas, CodOcorrencia);
    return o ? o->tipo : tabela->tipoFora;
}

QString TRUVeBancoClass::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return QString();
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoTipoNaTabela(*tabela, TipoOcorrencia);
    return o ? talvex::bankslip::twoDigitCode(o->codigo) : QString::fromUtf8(tabela->codigoFora);
}

QString TRUVeBancoClass::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return QString();
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoTipoNaTabela(*tabela, TipoOcorrencia);
    return o ? talvex::bankslip::textoDaLinha(o) : QString::fromUtf8(tabela->descricaoFora);
}

TRUVeTipoOcorrencia TRUVeBancoClass::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRemessa* tabela = OcorrenciasRemessa();
    return tabela ? talvex::bankslip::tipoRemessa(tabela->linhas, CodOcorrencia)
                  : TRUVeTipoOcorrencia::toRemessaRegistrar;
}

QString TRUVeBancoClass::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRemessa* tabela = OcorrenciasRemessa();
    return tabela ? talvex::bankslip::codigoRemessa(tabela->linhas, TipoOcorrencia) : QStringLiteral("01");
}
