// Banco Safra: the CNAB 240 and CNAB 400 return readers, occurrence and motive tables.
#include "bankslip/banks/ruve_banco_safra.h"

#include "bankslip/banks/ruve_banco_safra_registros.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <iterator>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// clang-format off
const OcorrenciaRetorno kSafraOcorrencias[] = {
    {2, T::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, T::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, T::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, T::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, T::toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {10, T::toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, T::toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, T::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, T::toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, T::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, T::toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, T::toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
    {18, T::toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, T::toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, T::toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, T::toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, T::toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, T::toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {44, T::toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, T::toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, T::toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {52, T::toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
    {53, T::toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, T::toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
    {60, T::toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
    {77, T::toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};
// clang-format on

// Rejection motives of an entry refused. Only the texts marked by the bank's manual quoted here are the
// bank's own; the other keys say which motive it is and where to look it up.
const std::vector<MotivoRejeicao> kSafraMotivosRejeicao = {
    {1, "001-MOEDA INVÁLIDA"},
    {2, "002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {3, "003-REJEIÇÃO 003 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {4, "004-REJEIÇÃO 004 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {5, "005-REJEIÇÃO 005 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {6, "006-REJEIÇÃO 006 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {7, "007-REJEIÇÃO 007 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {8, "008-REJEIÇÃO 008 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {9, "009-REJEIÇÃO 009 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {10, "010-REJEIÇÃO 010 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {11, "011-REJEIÇÃO 011 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {12, "012-REJEIÇÃO 012 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {14, "014 - REJEIÇÃO 014 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {15, "015 - REJEIÇÃO 015 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, "017 - REJEIÇÃO 017 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {18, "018 - REJEIÇÃO 018 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {19, "019 - REJEIÇÃO 019 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {20, "020 - REJEIÇÃO 020 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {21, "021 - REJEIÇÃO 021 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {22, "022 - REJEIÇÃO 022 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {23, "023 - REJEIÇÃO 023 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {24, "024 - REJEIÇÃO 024 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {25, "025 - REJEIÇÃO 025 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {26, "026 - REJEIÇÃO 026 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {27, "027 - REJEIÇÃO 027 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - REJEIÇÃO 029 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {30, "030 - REJEIÇÃO 030 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {31, "031 - REJEIÇÃO 031 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {32, "032 - REJEIÇÃO 032 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {33, "033 - REJEIÇÃO 033 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {34, "034 - REJEIÇÃO 034 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {35, "035 - REJEIÇÃO 035 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {36, "036 - REJEIÇÃO 036 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {37, "037 - REJEIÇÃO 037 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {38, "038 - REJEIÇÃO 038 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {39, "039 - REJEIÇÃO 039 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {40, "040 - REJEIÇÃO 040 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {41, "041 - REJEIÇÃO 041 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {42, "042 - REJEIÇÃO 042 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {43, "043 - REJEIÇÃO 043 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {44, "044 - REJEIÇÃO 044 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {45, "045 - REJEIÇÃO 045 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {46, "046 - REJEIÇÃO 046 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {47, "047 - REJEIÇÃO 047 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {48, "048 - REJEIÇÃO 048 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {49, "049 - REJEIÇÃO 049 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {50, "050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)"},
    {51, "051 - REJEIÇÃO 051 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {52, "052 - REJEIÇÃO 052 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {53, "053 - REJEIÇÃO 053 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {54, "054 - REJEIÇÃO 054 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {55, "055 - REJEIÇÃO 055 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {56, "056 - REJEIÇÃO 056 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {57, "057 - REJEIÇÃO 057 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {58, "058 - REJEIÇÃO 058 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {59, "059 - REJEIÇÃO 059 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {60, "060 - REJEIÇÃO 060 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {61, "061 - REJEIÇÃO 061 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {62, "062 - REJEIÇÃO 062 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {63, "063 - Carteira inválida para Cobrança Direta"},
    {64, "064 - REJEIÇÃO 064 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {65, "065 - REJEIÇÃO 065 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {66, "066 - REJEIÇÃO 066 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {67, "067 - REJEIÇÃO 067 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {68, "068 - REJEIÇÃO 068 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {69, "069 - REJEIÇÃO 069 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {70, "070 - REJEIÇÃO 070 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {71, "071 - REJEIÇÃO 071 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {72, "072 - REJEIÇÃO 072 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {73, "073 - REJEIÇÃO 073 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {74, "074 - REJEIÇÃO 074 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {75, "075 - REJEIÇÃO 075 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {76, "076 - REJEIÇÃO 076 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {77, "077 - REJEIÇÃO 077 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {78, "078 - REJEIÇÃO 078 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {79, "079 - REJEIÇÃO 079 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {80, "080 - REJEIÇÃO 080 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {81, "081 - REJEIÇÃO 081 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {82, "082 - REJEIÇÃO 082 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {83, "083 - REJEIÇÃO 083 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {84, "084 - REJEIÇÃO 084 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {85, "085 - REJEIÇÃO 085 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {86, "086 - REJEIÇÃO 086 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {87, "087 - REJEIÇÃO 087 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {88, "088 - REJEIÇÃO 088 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {89, "089 - REJEIÇÃO 089 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {90, "090 - REJEIÇÃO 090 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {91, "091 - REJEIÇÃO 091 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {92, "092 - REJEIÇÃO 092 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {93, "093 - REJEIÇÃO 093 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {94, "094 - REJEIÇÃO 094 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {95, "095 - REJEIÇÃO 095 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {96, "096 - REJEIÇÃO 096 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {97, "097 - REJEIÇÃO 097 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {98, "098 - REJEIÇÃO 098 DO BANCO (CONSULTE O MANUAL DE COBRANÇA SAFRA)"},
    {99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// Only a refused entry has motives; a code not listed reads "<code> - Outros Motivos", three digits.
const TabelaMotivos kSafraMotivos = {
    .grupos = {{{T::toRetornoRegistroRecusado}, kSafraMotivosRejeicao}},
    .semMotivo = "%1 - Outros Motivos",
    .largura = 3,
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Supplies the table that turns a return code into an occurrence type and its text. A code that
// has no row in kSafraOcorrencias, such as 8 or 22, is covered by the fallback values:
// toRetornoOutrasOcorrencias, with the code and text under 99.
const TabelaOcorrenciasRetorno& safra::tabelaOcorrencias() {
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference. The range runs from begin to end of the array, so a row added there needs no
    // count changed here.
    static const TabelaOcorrenciasRetorno t{{std::begin(kSafraOcorrencias), std::end(kSafraOcorrencias)},
                                            T::toRetornoOutrasOcorrencias,
                                            "99",
                                            "99-Outras Ocorrências"};
    return t;
}

// Returns a namespace-scope object, not a local static as above. Objects of one source file are
// initialised from top to bottom, so kSafraMotivosRejeicao must stay above kSafraMotivos, whose
// initialiser reads it, and start-up code of other source files must not count on this table being
// filled yet.
const TabelaMotivos& safra::tabelaMotivos() {
    return kSafraMotivos;
}

// Reads the CNAB 240 file header in two stages: the values go into locals and the registration
// number is checked, and then the boleto is changed. An exception from the reading or the check
// therefore comes before this method assigns the date, the number or the beneficiary.
void TRUVeBancoSafra::LerHeaderRetorno240(const QStringList& ARetorno) {
    // The 240 header is read with the shared cnab240 layout, while the CNAB 400 reader below needs
    // Safra's own return layouts.
    const CnabRecordReader header =
        HeaderDoRetorno(cnab240::headerArquivo(), ARetorno, RecusaBanco::PeloArquivo);
    TRUVeBoleto* comp = boleto();

    // The same string goes to the check and to the beneficiary data further down, so the number
    // stored is the one that was checked.
    const QString inscricao = cnabDigitosLidos(header, "inscricao");
    // The agreement takes the first nine of the standard's twenty positions.
    QString convenio = header.text("convenio").left(9).trimmed();
    // Strips the zeros that fill the field on the left: "000123456" becomes "123456", and nine
    // zeros become an empty string, which ends the loop. The blanks were trimmed before, since a
    // leading blank would stop the loop at once. The second trim in the call below covers blanks
    // that stood behind the zeros.
    while (convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    // Checked before anything of the file is taken.
    ValidarDadosRetorno(QString(), QString(), inscricao);
    // From here on the boleto is modified, so a new check on the header belongs above this line.
    comp->DataArquivo = header.date("dataGeracao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // The beneficiary is replaced only when the caller asked for it with LeCedenteRetorno. The
    // values are positional and must keep the member order of the structure. std::nullopt stands
    // where the CNAB 400 reader passes the company code, because no such code is read from this
    // header; the agreement follows it. A registration type other than 1 makes the first member
    // false.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({header.integer("tipoInscricao") == 1, header.trimmed("nomeEmpresa"), inscricao,
                               header.trimmed("agencia"), header.trimmed("agenciaDigito"),
                               header.trimmed("conta"), header.trimmed("contaDigito"), std::nullopt,
                               convenio.trimmed()},
                              {.tolerante = true});
}

// Segment T is handled by the shared routine; Safra only decides how much of the number field is
// passed on and that the motives are taken as MotivoRetorno::Numero.
void TRUVeBancoSafra::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    // The field may be wider than the bank's own number, so the first TamanhoMaximoNossoNum()
    // characters are kept. A shorter text passes through left() unchanged.
    AplicarSegmentoT240(ATitulo, AT, AT.text("nossoNumero").left(TamanhoMaximoNossoNum()),
                        MotivoRetorno::Numero);
}

// Segment U needs nothing particular to this bank, so the record goes as it is to the shared
// reader of the amounts.
void TRUVeBancoSafra::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    LerValoresSegmentoU(ATitulo, AU);
}

// Reads the CNAB 400 header, which names the company, together with the account data of a detail
// record. Values are gathered in locals, the account and the company code are checked, and then
// the boleto is filled. The detail is optional, so each use of it below has to stay behind a test
// of conta.
void TRUVeBancoSafra::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header =
        HeaderDoRetorno(safra::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo);
    // The account stands in the first detail; a file of header and trailer only has none.
    const std::optional<CnabRecordReader> conta =
        DetalheDaContaRetorno400(safra::retornoDetalhe400(), ARetorno);
    // Used both for the comparison with the configured beneficiary and, when the beneficiary is
    // read from the file, as its new code.
    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    // Without a detail the agency and the account stay empty, and the account check below is
    // skipped instead of comparing empty strings.
    const QString agencia = conta ? conta->trimmed("agencia") : QString();
    // The cut comes before the trim on purpose of position: trimming first would shift a field
    // with leading blanks, and characters beyond the account's width would slip into the number.
    const QString numeroConta = conta ? conta->text("conta").left(TamanhoConta()).trimmed() : QString();

    // Both checks come before any title exists.
    if (conta)
        ValidarDadosRetorno(agencia, numeroConta);
    // The company code is compared only while the configured beneficiary is kept; with
    // LeCedenteRetorno set, that beneficiary is about to be replaced, so a different code is
    // expected. This test does not need a detail, so it also covers a file that has only header
    // and trailer. The configured code goes through fitLeft to 14 positions first, while the
    // file's code is only trimmed.
    if (!comp->LeCedenteRetorno && codigoEmpresa != fitLeft(cedente->CodigoCedente, 14))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente);
    // Both checks are behind this point. The date and the number are taken whether or not the
    // beneficiary is read from the file.
    comp->DataArquivo = header.date("dataGravacao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // With no detail there is only a name and a code to take, and the designated members leave the
    // rest at their defaults. With a detail the full set is passed by position. The agency digit
    // is the last character of the untrimmed field: "0123 " gives agency "0123" and an empty
    // digit, where the last character of the trimmed text would wrongly give "3".
    if (comp->LeCedenteRetorno && !conta)
        TomarCedenteDoRetorno({.nome = header.trimmed("nomeEmpresa"), .codigo = codigoEmpresa});
    else if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({conta->integer("tipoInscricao") == 1, header.trimmed("nomeEmpresa"),
                               conta->text("inscricao"), agencia, conta->text("agencia").right(1).trimmed(),
                               numeroConta, conta->text("contaDigito"), codigoEmpresa},
                              {.tolerante = true});
}

// Fills one title from one CNAB 400 detail record. Most fields are assigned even when they hold
// nothing useful; the due date and the credit date are the two that are kept unless the record
// brings a valid one.
void TRUVeBancoSafra::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    titulo->SeuNumero = d.text("seuNumero");
    titulo->SetCarteira(d.text("carteira"));
    titulo->SetNossoNumero(d.text("nossoNumero"));
    // Stores the occurrence in the title and also hands back its numeric code, which decides below
    // whether the record carries a motive.
    const int codigo = TomarOcorrenciaDoRetorno(titulo, d, CodigoOcorrencia::Lido);
    // Assigned without a validity test, unlike the due date and the credit date, so an unreadable
    // date here leaves the title with an invalid one.
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // Code 3 is the row of kSafraOcorrencias for a refused entry, the one type that has a group in
    // kSafraMotivos. For other codes the motive field is ignored.
    if (codigo == 3) {
        // The code and its description are appended as a pair, so the same index in both lists
        // speaks of the same motive. A field "028" adds "028" here and looks up number 28, whose
        // text is "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO".
        titulo->MotivoRejeicaoComando.append(d.text("motivo"));
        titulo->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, int(d.integer("motivo"))));
    }
    titulo->NumeroDocumento = d.text("numeroDocumento");
    // A blank or zeroed date is not valid, and the title then keeps the due date it already had.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    titulo->EspecieDoc = d.text("especie");
    // The strings are field names of the detail layout, so renaming a field there means changing
    // it in these two lists as well.
    LerQuantiasRetorno(titulo, d, {"despesaCobranca", "outrasDespesas", "iof", "abatimento", "desconto"});
    // The amount paid is stored directly because its field name is not among those passed to the
    // shared routine.
    titulo->ValorRecebido = d.currency("valorPago");
    LerQuantiasRetorno(titulo, d, {"juros", "outrosCreditos"});
    // A record without a credit date, as for an occurrence that paid nothing, leaves DataCredito
    // untouched.
    if (const QDate c = d.date("dataCredito"); c.isValid())
        titulo->DataCredito = c;
}
