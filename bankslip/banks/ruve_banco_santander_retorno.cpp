// Banco Santander: the CNAB 240 and CNAB 400 return readers, occurrence, species and motive tables.
#include "bankslip/banks/ruve_banco_santander.h"

#include "bankslip/banks/ruve_banco_santander_records.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// One return code whose meaning depends on the layout, used for reading: code 17 is a settlement
// after write-off in CNAB 240 and a settlement at the notary's office in CNAB 400.
struct Especifico {
    int codigo;
    T tipo240; // toRemessaRegistrar: the common table
    T tipo400;
};

// A remittance type works as the marker because no return code in these tables stands for it.
// tabelaOcorrencias skips a row that holds it, so code 35 enters the CNAB 240 table only; the
// common table has no 35 to put in its place for CNAB 400.
constexpr T kComum = T::toRemessaRegistrar;

// clang-format off
const Especifico kEspecificos[] = {
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoLiquidadoEmCartorio},
    {24, T::toRetornoRetiradoDeCartorio, T::toRetornoCustasCartorio},
    {25, T::toRetornoBaixaPorProtesto, T::toRetornoRecebimentoInstrucaoProtestar},
    {26, T::toRetornoInstrucaoRejeitada, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {35, T::toRetornoTituloDDAReconhecidoPagador, kComum},
    {36, T::toRetornoTituloDDANaoReconhecidoPagador, kComum},
    {37, T::toRetornoTituloDDARecusadoCIP, kComum},
    {51, T::toRetornoTituloDDAReconhecidoPagador, T::toRetornoTituloDDAReconhecidoPagador},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, T::toRetornoTituloDDANaoReconhecidoPagador},
    {53, T::toRetornoTituloDDARecusadoCIP, T::toRetornoTituloDDARecusadoCIP},
    {91, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, kComum},
    {92, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, kComum},
    {62, kComum, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, kComum, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Types whose code differs by layout, the way a file of each layout writes them. The DDA occurrences carry
// 51, 52 and 53 in both, the codes the readers decode.
struct CodigoEspecifico {
    // The opposite direction to Especifico: from a type to the code that a layout gives it.
    T tipo;
    int c240; // 0: the common table
    int c400;
};

// Zero leaves the type to the common table. An instruction to protest, for example, has 0 in CNAB
// 240 and so gets the common 19, while CNAB 400 gives 25. Codes 35 to 37 are read in CNAB 240, but
// their types are given back as 51 to 53.
const CodigoEspecifico kCodigosEspecificos[] = {
    {T::toRetornoBaixaPorProtesto, 25, 0},
    {T::toRetornoInstrucaoRejeitada, 26, 0},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 17, 0},
    {T::toRetornoRetiradoDeCartorio, 24, 0},
    {T::toRetornoCustasCartorio, 0, 24},
    {T::toRetornoLiquidadoEmCartorio, 0, 17},
    {T::toRetornoRecebimentoInstrucaoProtestar, 0, 25},
    {T::toRetornoRecebimentoInstrucaoSustarProtesto, 0, 26},
    {T::toRetornoTituloDDANaoReconhecidoPagador, 52, 52},
    {T::toRetornoTituloDDAReconhecidoPagador, 51, 51},
    {T::toRetornoTituloDDARecusadoCIP, 53, 53},
    {T::toRetornoConfirmacaoAlteracaoValorNominal, 61, 61},
    {T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, 91, 62},
    {T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, 92, 63},
};

// The codes both layouts read alike. Codes 17, 24, 25 and 26 are absent because their meaning
// changes with the layout; they belong in kEspecificos. Keep each type here under a single code:
// tabelaOcorrencias walks this hash in no fixed order, so with two codes for one type the code
// listed first could vary.
const QHash<int, T>& ocorrenciasComuns() {
    static const QHash<int, T> t = {
        {1, T::toRetornoTituloNaoExiste}, {2, T::toRetornoRegistroConfirmado}, {3, T::toRetornoRegistroRecusado},
        {4, T::toRetornoTransferenciaCarteiraEntrada}, {5, T::toRetornoTransferenciaCarteiraBaixa},
        {6, T::toRetornoLiquidado}, {7, T::toRetornoLiquidadoPorConta}, {8, T::toRetornoLiquidadoSaldoRestante},
        {9, T::toRetornoBaixaAutomatica}, {10, T::toRetornoBaixadoInstAgencia}, {11, T::toRetornoTituloEmSer},
        {12, T::toRetornoAbatimentoConcedido}, {13, T::toRetornoAbatimentoCancelado},
        {14, T::toRetornoVencimentoAlterado}, {15, T::toRetornoProtestado}, {16, T::toRetornoTituloJaBaixado},
        {19, T::toRetornoRecebimentoInstrucaoProtestar}, {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, T::toRetornoEncaminhadoACartorio}, {22, T::toRetornoRetiradoDeCartorio},
        {23, T::toRetornoEntradaEmCartorio}, {27, T::toRetornoAlteracaoUsoCedente},
        {28, T::toRetornoDebitoTarifas}, {29, T::toRetornoOcorrenciasDoSacado},
        {30, T::toRetornoAlteracaoDadosRejeitados}, {32, T::toRetornoIOFInvalido},
        {38, T::toRetornoRecebimentoInstrucaoNaoProtestar}, {61, T::toRetornoConfirmacaoAlteracaoValorNominal},
    };
    return t;
}

// Fallback texts, used when the layout's own table has none for the code. Each text begins with
// its two-digit code, so a new entry must carry it too. Code 61 has a type in ocorrenciasComuns
// but no text here.
const QHash<int, const char*>& descricoesComuns() {
    static const QHash<int, const char*> t = {
        {1, "01-Título Não Existe"}, {2, "02-Entrada Tít.Confirmada"}, {3, "03-Entrada Tít.Rejeitada"},
        {4, "04-Transf. de Carteira/Entrada"}, {5, "05-Transf. de Carteira/Baixa"}, {6, "06-Liquidação"},
        {7, "07-Liquidação por Conta"}, {8, "08-Liquidação por Saldo"}, {9, "09-Baixa Automática"},
        {10, "10-Tít.Baix.Conf.Instrução"}, {11, "11-Em Ser"}, {12, "12-Abatimento Concedido"},
        {13, "13-Abatimento Cancelado"}, {14, "14-Prorrogação de Vencimento"}, {15, "15-Confirmação de Protesto"},
        {16, "16-Tít.Já Baixado/Liquidado"}, {19, "19-Recebimento da Instrução Protesto"},
        {20, "20-Recebimento da Instrução Não Protestar"}, {21, "21-Tít. Enviado a Cartório"},
        {22, "22-Tít. Retirado de Cartório"}, {23, "23-Remessa a Cartório"},
        {27, "27-Confirmação alt.de outros dados"}, {28, "28-Débito de tarifas e custas"},
        {29, "29-Ocorrência do sacado"}, {30, "30-Alteração de dados rejeitada"}, {32, "32-Código IOF Inválido"},
        {38, "38-Recebimento da Instrução Não Protestar"},
    };
    return t;
}

// The CNAB 240 texts that take precedence over the common ones. The codes 17, 24, 25 and 26 must
// agree in meaning with the tipo240 column of kEspecificos, since the type and the text are looked
// up separately.
const QHash<int, const char*>& descricoes240() {
    static const QHash<int, const char*> t = {
        {17, "17-Liq. Após Baixa/Liq.Tít. não Registrado"}, {24, "24-Retirada de Cartório/Manutenção em Carteira"},
        {25, "25-Protestado e Baixado"}, {26, "26-Instrução Rejeitada"},
        {51, "51-Título DDA Reconhecido Pelo Sacado"}, {52, "52-Título DDA Não Reconhecido Pelo Sacado"},
        {53, "53-Título DDA Recusado Pela CIP"},
    };
    return t;
}

// The CNAB 400 counterpart, to be kept in step with the tipo400 column. Code 25 is a protest
// instruction here and a title protested and written off in CNAB 240; the DDA texts are the same
// in both.
const QHash<int, const char*>& descricoes400() {
    static const QHash<int, const char*> t = {
        {17, "17-Liquidado em Cartório"}, {24, "24-Custas de Cartório"}, {25, "25-Protestar Título"},
        {26, "26-Sustar Protesto"},
        {51, "51-Título DDA Reconhecido Pelo Sacado"}, {52, "52-Título DDA Não Reconhecido Pelo Sacado"},
        {53, "53-Título DDA Recusado Pela CIP"},
    };
    return t;
}

// Rejections of a CNAB 240 entry: the FEBRABAN motive texts as the bank's return prints them.
const std::vector<MotivoRejeicao> kSantanderRejeicoes240 = {
{1, "Codigo do banco invalido"}, {2, "Codigo do registro detalhe invalido"},
        {3, "Codigo do segmento invalido"}, {4, "Codigo do movimento nao permitido para carteira"},
        {5, "Codigo de movimento invalido"}, {6, "Tipo/numero de inscricao do beneficiario invalidos"},
        {7, "Agencia/Conta/DV invalido"}, {8, "Nosso numero invalido"}, {9, "Nosso numero duplicado"},
        {10, "Carteira invalida"}, {11, "Forma de cadastramento do titulo invalida"},
        {12, "Tipo de documento invalido"}, {13, "Identificacao da emissao do boleto invalida"},
        {14, "Identificacao da distribuicao do boleto invalida"}, {15, "Caracteristicas da cobranca incompativeis"},
        {16, "Data de vencimento invalida"}, {17, "Data de vencimento anterior a data de emissao"},
        {18, "Vencimento fora do prazo de operacao"},
        {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
        {20, "Valor do titulo invalido"}, {21, "Especie do titulo invalida"},
        {22, "Especie nao permitida para a carteira"}, {23, "Aceite invalido"}, {24, "Data da emissao invalida"},
        {25, "Data da emissao posterior a data"}, {26, "Codigo de juros de mora invalido"},
        {27, "Valor/Taxa de juros de mora invalido"}, {28, "Codigo do desconto invalido"},
        {29, "Valor do desconto maior ou igual ao valor do titulo "}, {30, "Desconto a conceder nao confere"},
        {31, "Concessao de desconto - ja existe desconto anterior"}, {32, "Valor do IOF invalido"},
        {33, "Valor do abatimento invalido"}, {34, "Valor do abatimento maior ou igual ao valor do titulo"},
        {35, "Abatimento a conceder nao confere"}, {36, "Concessao de abatimento - ja existe abatimento anterior"},
        {37, "Codigo para protesto invalido"}, {38, "Prazo para protesto invalido"},
        {39, "Pedido de protesto nao permitido para o titulo"}, {40, "Titulo com ordem de protesto emitida"},
        {41, "Pedido cancelamento/sustacao para titulos sem instrucao de protesto"},
        {42, "Codigo para baixa/devolucao invalido"}, {43, "Prazo para baixa/devolucao invalido"},
        {44, "Codigo da moeda invalido"}, {45, "Nome do pagador nao informado"},
        {46, "Tipo/numero de inscricao do pagador invalidos"}, {47, "Endereco do pagador nao informado"},
        {48, "CEP invalido"}, {49, "CEP sem praca de cobranca (nao localizado)"},
        {50, "CEP referente a um Banco Correspondente"}, {51, "CEP incompativel com a unidade da federacao"},
        {52, "Unidade da federacao invalida"}, {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
        {54, "Sacador/Avalista nao informado"}, {55, "Nosso numero no Banco Correspondente nao informado"},
        {56, "Codigo do Banco Correspondente nao informado"}, {57, "Codigo da multa invalido"},
        {58, "Data da multa invalida"}, {59, "Valor/Percentual da multa invalido"},
        {60, "Movimento para titulo nao cadastrado"}, {61, "Alteracao da agencia cobradora/dv invalida"},
        {62, "Tipo de impressao invalido"}, {63, "Entrada para titulo ja cadastrado"},
        {64, "Numero da linha invalido"}, {65, "A espécie de título não permite a instrução"},
        {72, "Entrada de título Sem Registro"}, {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
        {92, "Data de Desconto Inválida"},
};

// These numbers overlap those of the refusals, so a motive means nothing without the occurrence
// type: 8 is "08-Em cartório" on a settlement and "Nosso numero invalido" on a refused entry.
const std::vector<MotivoRejeicao> kSantanderLiquidacoes240 = {
{1, "01-Por saldo"}, {2, "02-Por conta"}, {3, "03-No próprio banco"}, {4, "04-Compensação eletrônica"},
        {5, "05-Compensação convencional"}, {6, "06-Arquivo magnético"}, {7, "07-Após feriado local"},
        {8, "08-Em cartório"}, {9, "09-Pagamento Parcial"},
};

// The three-digit motives of a CNAB 400 return. The texts the bank's manual quotes are its own; the other
// codes say which motive it is and where to look it up.
// CNAB 400: the bank's own texts, and the other codes of its table read by their number.
const std::vector<MotivoRejeicao> kSantanderMotivos400 = {
            {1, "001-NOSSO NUMERO NAO NUMERICO"},
            {2, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
            {3, "003-DATA VENCIMENTO NAO NUMERICA"},
            {4, "004-CONTA COBRANCA NAO NUMERICA"},
            {5, "005-CODIGO DA CARTEIRA NAO NUMERICO"},
            {6, "006-CODIGO DA CARTEIRA INVALIDO"},
            {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
            {8, "008-UNIDADE DE VALOR NAO NUMERICA"},
            {9, "009-UNIDADE DE VALOR INVALIDA"},
            {10, "010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA"},
            {11, "011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA"},
            {12, "012-VALOR DO TITULO EM OUTRA UNIDADE"},
            {13, "013-VALOR DO TITULO NAO NUMERICO"},
            {14, "014-VALOR DE MORA NAO NUMERICO"},
            {15, "015-DATA EMISSAO NAO NUMERICA"},
            {16, "016-DATA DE VENCIMENTO INVALIDA"},
            {17, "017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA"},
            {18, "018-VALOR DO IOC NAO NUMERICO"},
            {19, "019-NUMERO DO CEP NAO NUMERICO"},
            {20, "020-TIPO INSCRICAO NAO NUMERICO"},
            {21, "021-NUMERO DO CGC OU CPF NAO NUMERICO"},
            {22, "022-CODIGO OCORRENCIA INVALIDO"},
            {60, "060-ESPECIE DOCUMENTO NAO PROTESTAVEL"},
            {85, "085-JA EXISTE TERCEIRO DESCONTO"},
            {122, "122-VALOR IOF MAIOR QUE VALOR TITULO"},
            {135, "135-CODIGO DO MOV. REMESSA INVALIDO"},
            {219, "219-BCO COMPENSACAO INVALIDO (D3Q)"},
            {249, "249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)"},
            {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// Codes with a text of their own lie inside the ranges too, such as 60 in {51, 82}. Code 24 has no
// text but falls in {24, 30}, so it belongs to the numbered pattern; code 23 is in neither, the
// case semMotivo is for. The motive lists must stay above the tables, because objects at this
// level of a file are initialised in the order they are defined.
const TabelaMotivos kSantanderTabela400 = {
    .grupos = {{{},
                kSantanderMotivos400,
                nullptr,
                {},
                {{1, 22}, {24, 30}, {39, 39}, {41, 49}, {51, 82}, {84, 87}, {89, 124}, {126, 136}, {138, 138},
                 {140, 142}, {144, 152}, {154, 158}, {160, 170}, {199, 202}, {218, 226}, {228, 229}, {246, 254},
                 {258, 261}},
                "%1-REJEICAO %1 DO BANCO (CONSULTE O MANUAL DE COBRANCA SANTANDER)"}},
    .semMotivo = "%1 - Outros Motivos",
    .largura = 3,
};

// CNAB 240: refusals and settlements describe only what they list; any other type reads "NN - Outros Motivos".
const TabelaMotivos kSantanderTabela240 = {
    .grupos = {{{T::toRetornoComandoRecusado, T::toRetornoRegistroRecusado}, kSantanderRejeicoes240},
               {{T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta,
                 T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro},
                kSantanderLiquidacoes240}},
    .semGrupo = "%1 - Outros Motivos",
};
// clang-format on

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The layout's own codes before the common ones, both ways; a code's text is the layout's, else the common
// one, and a type without a code gives 02 and its text back.
const TabelaOcorrenciasRetorno& santander::tabelaOcorrencias(bool A240) {
    // Builds the whole table of one layout, in both directions: lidos goes from code to type,
    // devolvidos from type to code and text.
    const auto tabela = [](bool c240) {
        const auto& especificas = c240 ? descricoes240() : descricoes400();
        // Gives null when neither table has the code, as with 61 in both layouts or 91 in CNAB
        // 240.
        const auto texto = [&](int codigo) {
            return especificas.value(codigo, descricoesComuns().value(codigo, nullptr));
        };
        TabelaOcorrenciasRetorno t{.codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
        // No code of kEspecificos is also in the common table, so each code is read in one way
        // only. A code added to both would have two entries in lidos, this one first.
        for (const Especifico& e : kEspecificos)
            if (const T tipo = c240 ? e.tipo240 : e.tipo400; tipo != kComum)
                t.lidos.push_back({e.codigo, tipo});
        // Here the order does matter, because a type can come twice. Withdrawal from the notary's
        // office in CNAB 240 gets 24 from this loop and 22 from the common one below; 24 has to be
        // listed first to be the code given back.
        for (const CodigoEspecifico& e : kCodigosEspecificos)
            if (const int codigo = c240 ? e.c240 : e.c400; codigo != 0)
                t.devolvidos.push_back({codigo, e.tipo, texto(codigo)});
        // QHash has no fixed order of iteration. That does no harm while the codes and the types
        // of the common table are each unique.
        for (auto it = ocorrenciasComuns().constBegin(); it != ocorrenciasComuns().constEnd(); ++it) {
            t.lidos.push_back({it.key(), it.value()});
            t.devolvidos.push_back({it.key(), it.value(), texto(it.key())});
        }
        return t;
    };
    // Both tables are built on the first call, whichever layout is asked for, and live until the
    // program ends, so a caller may keep the reference.
    static const TabelaOcorrenciasRetorno t240 = tabela(true);
    static const TabelaOcorrenciasRetorno t400 = tabela(false);
    return A240 ? t240 : t400;
}

// LerDetalheRetorno400 fills the title's species through this list: 2 gives "NP" and 6 gives "DS".
// The numbers have gaps; 4, for one, has no entry and is left to the null passed as the last
// argument.
QString TRUVeBancoSantander::CodEspecieDocToTipo(int CodEspecie) const {
    return codigoDoValor(
        {{1, "DM"}, {2, "NP"}, {3, "NS"}, {5, "RC"}, {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}},
        CodEspecie, nullptr);
}

// Unlike the occurrence tables, these are objects of the file itself and are filled during program
// start-up. Do not call this from the initialisation of a global object in another file, where
// they may still be empty.
const TabelaMotivos& santander::tabelaMotivos(bool A240) {
    return A240 ? kSantanderTabela240 : kSantanderTabela400;
}

// Works in a fixed order: the bank, then the account and tax id, then the assignor's data, and
// last the file's date and number. A file refused at one of the checks leaves the later values as
// they were.
void TRUVeBancoSantander::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header(santander::retornoHeader240(), ARetorno.value(0), 1);
    // The default of -1 matches no bank, so a header without a readable bank number is refused
    // like that of another bank.
    if (header.integer("banco", -1) != Numero())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do banco\r\n") +
                          Nome());
    // Type 1 is a person, whose CPF has 11 digits; any other type is read as a CNPJ of 14. Taking
    // the digits from the right drops the padding: 00012345678901 gives 12345678901.
    const int tipoInscricao = int(header.integer("tipoInscricao"));
    // Position 18 holds a blank before the tax id of 14 digits.
    const QString inscricao = cnabDigitosLidos(header, "inscricao").right(tipoInscricao == 1 ? 11 : 14);
    const QString agencia = header.text("agencia");
    const QString conta = fitLeft(cnabDigitosLidos(header, "conta"), TamanhoConta());
    // The check must come before TomarCedenteDoRetorno. Once the assignor had been replaced with
    // the data of the file, the file would be compared with itself.
    ValidarDadosRetorno(agencia, conta, onlyDigits(inscricao), false);
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({tipoInscricao == 1, header.text("nome"), inscricao, agencia,
                               header.text("agenciaDigito"), conta, header.text("contaDigito"),
                               header.text("codigoCedente")},
                              {.tipoDepois = true, .tolerante = true});
    comp->DataArquivo = header.date("data");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
}

// Fills the title from segment T in two stages: first the title and payer data, then the
// occurrence. The occurrence type is settled before the motives are described, because their texts
// depend on it.
void TRUVeBancoSantander::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    // The destructor puts the limit back to 12 on every way out, including an exception from one
    // of the reads below. Without it, the 13 set for one title would stay in the bank object for
    // the slips and remittances that follow.
    struct Doze {
        TRUVeBancoSantander* banco;
        ~Doze() { banco->SetTamanhoMaximoNossoNum(12); }
    } doze{this};
    // The number read keeps its digit with the complete number; twelve digits again after the line.
    const int tamanho = boleto()->LerNossoNumeroCompleto ? 13 : 12;
    // The limit is changed before the number is stored, so that the title takes it under the
    // length in force for this line. From 1234567890123, the complete reading keeps all 13 digits
    // and the other keeps 123456789012.
    SetTamanhoMaximoNossoNum(tamanho);
    titulo->SetNossoNumero(t.text("nossoNumero").left(tamanho));
    titulo->SetCarteira(t.text("carteira"));
    titulo->NumeroDocumento = t.text("numeroDocumento");
    // A blank or unreadable date leaves the due date the title already had. LerDetalheRetorno400
    // follows the same rule.
    if (const QDate v = t.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(Currency(t.amount("valor")));
    titulo->SeuNumero = t.text("seuNumero");
    // A CPF stands at the right end of a longer field, so only the last 11 characters are taken.
    // Any type other than 1 is treated as a company and keeps the whole field.
    if (t.text("tipoInscricao") == QLatin1String("1")) {
        titulo->Sacado().Pessoa = TRUVePessoa::pFisica;
        titulo->Sacado().CNPJCPF = t.text("inscricao").right(11).trimmed();
    } else {
        titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
        titulo->Sacado().CNPJCPF = t.trimmed("inscricao");
    }
    titulo->Sacado().NomeSacado = t.trimmed("nomeSacado");
    titulo->ValorDespesaCobranca = Currency(t.amount("tarifa"));
    const QString codigo = t.text("movimento");
    // The code as read is recorded apart from the type, which is decided below.
    titulo->OcorrenciaOriginal.SetCodeFromReturn(codigoOcorrenciaLido(codigo));
    // The occurrences whose motives are kept; for any other code the motive fields are not looked
    // at. The comparison is on text, so the leading zero is part of the code.
    static const QStringList comMotivos = {QStringLiteral("03"), QStringLiteral("06"), QStringLiteral("09"),
                                           QStringLiteral("17"), QStringLiteral("26"), QStringLiteral("30")};
    if (comMotivos.contains(codigo)) {
        // Four of these codes have their type fixed here; 06 and 09 go through the occurrence
        // table. Keep this before the motive loop: motive 03 reads "Codigo do segmento invalido"
        // under type toRetornoRegistroRecusado and "03-No próprio banco" under toRetornoLiquidado.
        if (codigo == QLatin1String("03"))
            titulo->OcorrenciaOriginal.Tipo = T::toRetornoRegistroRecusado;
        else if (codigo == QLatin1String("26"))
            titulo->OcorrenciaOriginal.Tipo = T::toRetornoInstrucaoRejeitada;
        else if (codigo == QLatin1String("30"))
            titulo->OcorrenciaOriginal.Tipo = T::toRetornoAlteracaoDadosRejeitados;
        else if (codigo == QLatin1String("17"))
            titulo->OcorrenciaOriginal.Tipo = T::toRetornoLiquidadoAposBaixaOuNaoRegistro;
        else
            titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(t.integer("movimento")));
        for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4", "motivo5"}) {
            const QString motivo = t.text(campo);
            // Blanks, zeros and text that is no number all come out as 0 and are skipped, so a gap
            // between two motives does not end the loop.
            const int numero = int(integerOrZero(motivo));
            if (numero <= 0)
                continue;
            // The two lists grow together, so the same index gives a motive and its description.
            // The code is kept as the file wrote it, while the lookup uses the number.
            titulo->MotivoRejeicaoComando.append(motivo);
            titulo->DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, numero));
        }
    } else {
        // A code the layout names for no occurrence of its own still reads as what it is.
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(t.integer("movimento", -1)));
    }
}

// The bank has no field of its own here; the shared reader of segment U amounts does all the work.
void TRUVeBancoSantander::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    LerValoresSegmentoU(ATitulo, AU);
}

// Receives the segments other than T and U. Only a Y segment is read; the rest are passed over
// without an error.
void TRUVeBancoSantander::LerRetornoOutroSegmento240(TRUVeTitulo* titulo, QChar ASegmento,
                                                     const QString& ALinha, int ANumeroLinha) {
    if (ASegmento != QLatin1Char('Y'))
        return;
    const CnabRecordReader y(cnab240::segmentoYPix(), ALinha, ANumeroLinha);
    // Segment Y has several kinds, and 03 is the PIX one. The QR code is set only when both the
    // address and the txId are there, so a segment with just one of them leaves the title's QR
    // code unchanged.
    if (y.text("identificacao") == QLatin1String("03") && !y.trimmed("url").isEmpty() &&
        !y.trimmed("txId").isEmpty())
        titulo->QrCode()->PIXQRCodeDeRetorno(y.trimmed("url"), y.trimmed("txId"), titulo);
}

// The header gives the bank, the dates and the assignor's name, but the account and tax id come
// from the first detail, so this method reads two records before any title is filled.
void TRUVeBancoSantander::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header(santander::retornoHeader400(), ARetorno.value(0), 1);
    // Both 33 and 353 are taken as this bank, in line with acceptsReturnBankCode. A field that
    // cannot be read gives -1 and is refused.
    const qint64 banco = header.integer("banco", -1);
    if (banco != 33 && banco != 353)
        RecusarRetornoDeOutroBanco();
    // Set before the account is looked for, so a file without details still gets its date and
    // number. The credit date starts out equal to the file date.
    comp->DataArquivo = header.date("data");
    comp->DataCreditoLanc = comp->DataArquivo;
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // The account stands in the first detail; a file of header and trailer only has none.
    const std::optional<CnabRecordReader> conta =
        DetalheDaContaRetorno400(santander::retornoDetalhe400(), ARetorno);
    // With no detail there is no account to compare, so the check is skipped and only the name and
    // the assignor's code can be taken from the header.
    if (!conta) {
        if (comp->LeCedenteRetorno)
            TomarCedenteDoRetorno({.nome = header.trimmed("nome"), .codigo = header.text("codigoCedente")});
        return;
    }
    const QString agencia = conta->trimmed("agencia");
    // The record splits the account over two fields. Their digits are joined first and fitted to
    // the bank's length afterwards: 0123456 and 78 become 012345678 before the fitting.
    const QString numeroConta = fitLeft(
        cnabDigitosLidos(*conta, "conta") + cnabDigitosLidos(*conta, "complementoConta"), TamanhoConta());
    const int tipoInscricao = int(conta->integer("tipoInscricao"));
    const QString inscricao = tipoInscricao == 1 ? cnabDigitosLidos(*conta, "inscricao").right(11)
                                                 : cnabDigitosLidos(*conta, "inscricao");
    // Checked against the present assignor before the next step may replace it, as in the CNAB 240
    // header.
    ValidarDadosRetorno(agencia, numeroConta, onlyDigits(inscricao), false);
    // The branch digit is passed as a fixed 0 and not read from the record; the name and the
    // assignor's code come from the header, the rest from the detail.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({tipoInscricao == 1, header.trimmed("nome"), inscricao, agencia,
                               QStringLiteral("0"), numeroConta, conta->text("contaDigito"),
                               header.text("codigoCedente")},
                              {.tipoDepois = true, .tolerante = true});
}

// Fills the title from one detail record. The species and motives go through this bank's own
// tables, while the occurrence and most amounts are left to readers shared with other banks.
void TRUVeBancoSantander::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    titulo->SeuNumero = d.text("seuNumero");
    // Eight positions, the last the check digit.
    titulo->SetNossoNumero(d.text("nossoNumero").left(boleto()->LerNossoNumeroCompleto ? 8 : 7));
    titulo->SetCarteira(d.text("carteira"));
    // Has to run before the motives are read, because their descriptions are looked up with
    // OcorrenciaOriginal.Tipo.
    TomarOcorrenciaDoRetorno(titulo, d, CodigoOcorrencia::Lido);
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    // The motive fields count only when the record reports an error; otherwise their content is
    // ignored.
    if (d.integer("erro") > 0) {
        for (const char* campo : {"motivo1", "motivo2", "motivo3"}) {
            const QString motivo = d.text(campo);
            // A field is skipped only when all three positions are blank; the others add one entry
            // to each list, which keeps code and description at the same index.
            if (motivo == QLatin1String("   "))
                continue;
            titulo->MotivoRejeicaoComando.append(motivo);
            titulo->DescricaoMotivoRejeicaoComando.append(
                CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, int(integerOrZero(motivo))));
        }
    }
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    titulo->EspecieDoc = CodEspecieDocToTipo(int(d.integer("especie")));
    LerQuantiasRetorno(titulo, d,
                       {"tarifa", "outrasDespesas", "iof", "abatimento", "desconto", "outrosCreditos"});
    // The file gives interest in two fields and the title has one, so they are added: 1.50 and
    // 0.25 give 1.75.
    titulo->ValorMoraJuros = d.amount("juros") + d.amount("mora");
    titulo->ValorRecebido = d.currency("recebido");
    // Only an "N" means not accepted; anything else, a blank included, counts as accepted.
    titulo->Aceite =
        d.text("aceite") == QLatin1String("N") ? TRUVeAceiteTitulo::atNao : TRUVeAceiteTitulo::atSim;
    // Zeros mean that no credit date was given, and the title keeps the one it had.
    if (d.integer("dataCredito") != 0)
        titulo->DataCredito = d.date("dataCredito");
    titulo->Sacado().NomeSacado = d.text("nomeSacado");
}

// Called with the title that the record belongs to. Only records that begin with 2 are read; an
// empty line or another type is passed over.
void TRUVeBancoSantander::LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha,
                                                     int ANumeroLinha) {
    if (!ALinha.startsWith(QLatin1Char('2')))
        return;
    const CnabRecordReader p(santander::retornoPix400(), ALinha, ANumeroLinha);
    const QString url = p.trimmed("url");
    const QString txId = p.trimmed("txId");
    // Both values are needed, as in the CNAB 240 segment Y: an address without a txId, or the
    // reverse, leaves the title's QR code as it was.
    if (!url.isEmpty() && !txId.isEmpty())
        ATitulo->QrCode()->PIXQRCodeDeRetorno(url, txId, ATitulo);
}
