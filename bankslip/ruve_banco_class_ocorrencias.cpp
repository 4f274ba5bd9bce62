// The look-ups of occurrence codes, types and texts over the bank's tables.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/tabela_ocorrencias.h"

using talvex::bankslip::linhaDoCodigo;

namespace {
// The first row of the type in the rows, then in those only given back, among those with a text when the
// table says so.
const talvex::bankslip::OcorrenciaRetorno*
linhaDoTipoNaTabela(const talvex::bankslip::TabelaOcorrenciasRetorno& t, TRUVeTipoOcorrencia tipo) {
    using Linhas = std::span<const talvex::bankslip::OcorrenciaRetorno>;
    // The lists are walked in this order and the first match ends the search, so a row in linhas
    // hides one of the same type in devolvidos or comuns. With tipoSoComDescricao set, a row whose
    // text is null is passed over and a later row of the type may still answer. The returned
    // pointer points into the table's own storage, so the table must outlive it.
    for (Linhas linhas : {Linhas(t.linhas), Linhas(t.devolvidos), t.comuns})
        for (const talvex::bankslip::OcorrenciaRetorno& o : linhas)
            if (o.tipo == tipo && (o.descricao || !t.tipoSoComDescricao))
                return &o;
    // Null tells the caller that the type has no usable row. TipoOcorrenciaToCod then falls back
    // on codigoFora, and TipoOcorrenciaToDescricao on codigoFora or descricaoFora.
    return nullptr;
}
// The first row of the bank's own, then of the shared list, that the test accepts.
template <class Aceita>
const talvex::bankslip::OcorrenciaRemessa* linhaDeRemessa(const talvex::bankslip::TabelaOcorrenciasRemessa& t,
                                                          Aceita aceita) {
    using Linhas = std::span<const talvex::bankslip::OcorrenciaRemessa>;
    // The bank's own rows come first, so a bank overrides a shared row by listing the same code or
    // type itself, without touching the shared list.
    for (Linhas linhas : {Linhas(t.linhas), t.comuns})
        for (const talvex::bankslip::OcorrenciaRemessa& r : linhas)
            if (aceita(r))
                return &r;
    // The default is left to the callers: codigoRemessa turns null into "01" and
    // CodOcorrenciaToTipoRemessa turns it into toRemessaRegistrar.
    return nullptr;
}
} // namespace

// The result is the address of one of the two arguments, so both must be tables that outlive the
// call, not temporaries. A layout other than c240 gets A400.
const talvex::bankslip::TabelaOcorrenciasRetorno*
TRUVeBancoClass::OcorrenciasDoLayout(const talvex::bankslip::TabelaOcorrenciasRetorno& A240,
                                     const talvex::bankslip::TabelaOcorrenciasRetorno& A400) const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? &A240 : &A400;
}

// The way from code to type reads lidos and then linhas, but not devolvidos or comuns. A code
// found just in those two gives tipoFora here, while CodOcorrenciaToDescricao can still find its
// text.
TRUVeTipoOcorrencia TRUVeBancoClass::CodOcorrenciaToTipo(int CodOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return TRUVeTipoOcorrencia::toRemessaRegistrar;
    // This test stands before the look-ups, so with the flag set a row for code 0 or below would
    // not be reached.
    if (tabela->nenhumAteZero && CodOcorrencia <= 0)
        return TRUVeTipoOcorrencia::toTipoOcorrenciaNenhum;
    // A code present in both lists takes its type from lidos. The reverse look-up by type does not
    // read lidos, so a row there changes how a code is read without changing which code is given
    // back for the type.
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoCodigo(tabela->lidos, CodOcorrencia);
    if (!o)
        o = linhaDoCodigo(tabela->linhas, CodOcorrencia);
    return o ? o->tipo : tabela->tipoFora;
}

// The text is searched over all four lists, which is wider than the search for the type. Both a
// bank without a table and one whose table leaves descricaoDoCodigo off get a null string.
QString TRUVeBancoClass::CodOcorrenciaToDescricao(int CodOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela || !tabela->descricaoDoCodigo)
        return QString();
    using Linhas = std::span<const talvex::bankslip::OcorrenciaRetorno>;
    // A row with the right code but no text does not end the search. If lidos holds code 6 without
    // a text and linhas holds code 6 with one, the text from linhas is returned.
    for (Linhas linhas :
         {Linhas(tabela->lidos), Linhas(tabela->linhas), Linhas(tabela->devolvidos), tabela->comuns})
        for (const talvex::bankslip::OcorrenciaRetorno& o : linhas)
            if (o.codigo == CodOcorrencia && o.descricao)
                return QString::fromUtf8(o.descricao);
    return QString();
}

QString TRUVeBancoClass::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return QString();
    // Several codes may share a type, and the first row in list order decides which one is given
    // back. Reading a code and converting its type back therefore need not return the same code.
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoTipoNaTabela(*tabela, TipoOcorrencia);
    return o ? talvex::bankslip::twoDigitCode(o->codigo) : QString::fromUtf8(tabela->codigoFora);
}

QString TRUVeBancoClass::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRetorno* tabela = OcorrenciasRetorno();
    if (!tabela)
        return QString();
    const talvex::bankslip::OcorrenciaRetorno* o = linhaDoTipoNaTabela(*tabela, TipoOcorrencia);
    // With textoPeloCodigo the type is first turned into its code, and the text is then that of
    // the first row with this code. If two rows share code 6 and the first has no text, the type
    // of the first still gets the text of the second. A type without a row takes the text that
    // belongs to codigoFora.
    if (tabela->textoPeloCodigo) {
        const QString codigo =
            o ? talvex::bankslip::twoDigitCode(o->codigo) : QString::fromUtf8(tabela->codigoFora);
        // An empty code ends here with a null string, so descricaoFora is not used for it; that
        // one answers for a code that is present but has no text.
        if (codigo.isEmpty())
            return QString();
        using Linhas = std::span<const talvex::bankslip::OcorrenciaRetorno>;
        // The codes are compared as text because codigoFora is text and has no number to compare
        // with.
        for (Linhas linhas : {Linhas(tabela->linhas), Linhas(tabela->devolvidos), tabela->comuns})
            for (const talvex::bankslip::OcorrenciaRetorno& l : linhas)
                if (l.descricao && talvex::bankslip::twoDigitCode(l.codigo) == codigo)
                    return QString::fromUtf8(l.descricao);
        return QString::fromUtf8(tabela->descricaoFora);
    }
    return o ? talvex::bankslip::textoDaLinha(o) : QString::fromUtf8(tabela->descricaoFora);
}

// This direction reads just the table from OcorrenciasRemessa(), not the two code lists that
// TipoOcorrenciaToCodRemessa prefers. A bank that fills those lists needs the table too if its
// codes are to be read back.
TRUVeTipoOcorrencia TRUVeBancoClass::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    const talvex::bankslip::TabelaOcorrenciasRemessa* tabela = OcorrenciasRemessa();
    const talvex::bankslip::OcorrenciaRemessa* r =
        tabela ? linhaDeRemessa(*tabela, [&](const auto& l) { return l.codigo == CodOcorrencia; }) : nullptr;
    return r ? r->tipo : TRUVeTipoOcorrencia::toRemessaRegistrar;
}

// The sources are tried in a fixed order: the single list, then the list with a code for each
// layout, then the table. The first source that is set decides alone: a type missing from it
// becomes "01" and the next source is not asked.
QString TRUVeBancoClass::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    if (fpCodigosRemessa)
        return talvex::bankslip::codigoRemessa(*fpCodigosRemessa, TipoOcorrencia);
    if (!fpCodigosRemessaLayouts.empty())
        return talvex::bankslip::codigoRemessa(fpCodigosRemessaLayouts, TipoOcorrencia,
                                               boleto()->LayoutRemessa);
    const talvex::bankslip::TabelaOcorrenciasRemessa* tabela = OcorrenciasRemessa();
    // A table with escreveCodigos off still serves CodOcorrenciaToTipoRemessa, but here it gives
    // "01" for whatever type is asked.
    return tabela && tabela->escreveCodigos ? talvex::bankslip::codigoRemessa(*tabela, TipoOcorrencia)
                                            : QStringLiteral("01");
}

// With the rows of remessaPadrao(), toRemessaProtestar finds code 9 and is written in two digits,
// while toRemessaRegistrar has no row and becomes "01".
QString talvex::bankslip::codigoRemessa(const TabelaOcorrenciasRemessa& tabela, TRUVeTipoOcorrencia tipo) {
    const OcorrenciaRemessa* r = linhaDeRemessa(tabela, [&](const auto& l) { return l.tipo == tipo; });
    return r ? twoDigitCode(r->codigo) : QStringLiteral("01");
}

QString talvex::bankslip::codigoRemessa(std::span<const OcorrenciaRemessaLayouts> linhas,
                                        TRUVeTipoOcorrencia tipo, TRUVeLayoutRemessa layout) {
    // The first row of the type settles the answer, and the layout then picks its column: c240 for
    // that layout, c400 for the rest.
    for (const OcorrenciaRemessaLayouts& l : linhas)
        if (l.tipo == tipo)
            return QString::fromLatin1(layout == TRUVeLayoutRemessa::c240 ? l.c240 : l.c400);
    return QStringLiteral("01");
}

const std::vector<talvex::bankslip::OcorrenciaRetorno>& talvex::bankslip::ocorrenciasBasicas() {
    using O = TRUVeTipoOcorrencia;
    // The list is built on the first call and lives until the program ends, so spans over it and
    // pointers to its rows stay valid.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {7, O::toRetornoBaixaSimples, "07-Baixa Simples"}};
    return t;
}

const std::vector<talvex::bankslip::OcorrenciaRetorno>& talvex::bankslip::ocorrencias240() {
    using O = TRUVeTipoOcorrencia;
    // The texts already carry their code, so a caller must not put the code in front again. They
    // differ from those of ocorrenciasBasicas() for the same code: 6 is "06 – Liquidação" here and
    // "06-Liquidação Normal" there. The accents and the long dash need this source kept in UTF-8,
    // since the look-ups decode with fromUtf8.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
        {3, O::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
        {4, O::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
        {5, O::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
        {6, O::toRetornoLiquidado, "06 – Liquidação"},
        {9, O::toRetornoBaixaAutomatica, "09 – Baixa"},
        {11, O::toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
        {12, O::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
        {13, O::toRetornoAbatimentoCancelado,
         "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, O::toRetornoVencimentoAlterado,
         "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, O::toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
        {17, O::toRetornoLiquidadoSemRegistro,
         "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, O::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
        {24, O::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
        {25, O::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
        {26, O::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
        {27, O::toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
        {28, O::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
        {29, O::toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
        {30, O::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
        {44, O::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
        {50, O::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    };
    return t;
}

const std::vector<talvex::bankslip::OcorrenciaRemessa>& talvex::bankslip::remessaPadrao() {
    using O = TRUVeTipoOcorrencia;
    // toRemessaRegistrar is left out because the defaults cover it both ways: the type without a
    // row is written as "01", and code 1 without a row is read as toRemessaRegistrar.
    static const std::vector<OcorrenciaRemessa> t = {{O::toRemessaBaixar, 2},
                                                     {O::toRemessaConcederAbatimento, 4},
                                                     {O::toRemessaCancelarAbatimento, 5},
                                                     {O::toRemessaAlterarVencimento, 6},
                                                     {O::toRemessaProtestar, 9}};
    return t;
}

const std::vector<talvex::bankslip::OcorrenciaRemessa>& talvex::bankslip::remessaItau() {
    using O = TRUVeTipoOcorrencia;
    // No code or type here repeats one of remessaPadrao(), so a table may join the two lists in
    // either order with the same result. Keep that in mind when adding a row, because the first
    // match wins.
    static const std::vector<OcorrenciaRemessa> t = {{O::toRemessaAlterarUsoEmpresa, 7},
                                                     {O::toRemessaAlterarSeuNumero, 8},
                                                     {O::toRemessaCancelarInstrucaoProtesto, 10},
                                                     {O::toRemessaProtestoFinsFalimentares, 11},
                                                     {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                                     {O::toRemessaExcluirSacadorAvalista, 30},
                                                     {O::toRemessaOutrasAlteracoes, 31},
                                                     {O::toRemessaBaixaporPagtoDiretoCedente, 34},
                                                     {O::toRemessaCancelarInstrucao, 35},
                                                     {O::toRemessaAlterarVencimentoSustarProtesto, 37},
                                                     {O::toRemessaCedenteDiscordaSacado, 38},
                                                     {O::toRemessaCedenteSolicitaDispensaJuros, 47}};
    return t;
}
