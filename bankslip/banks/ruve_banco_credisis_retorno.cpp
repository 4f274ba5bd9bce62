// CrediSIS: the CNAB 240 and CNAB 400 return readers and the layout-dependent motive tables.
#include "bankslip/banks/ruve_banco_credisis.h"

#include "bankslip/banks/ruve_banco_credisis_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <initializer_list>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// One motive table: the occurrence types it serves and the rows of code and text that hold for
// each of them. Both lists must match before procura gives a text, so the same code can mean
// different things under different types. The members view arrays that live as long as the object
// they were initialised in; the tables below are constants of namespace scope, so theirs last for
// the whole run. A copy taken from a local CredisisMotivos would outlive its arrays.
struct CredisisMotivos {
    std::initializer_list<T> tipos;
    std::initializer_list<std::pair<int, const char*>> motivos;
};

// clang-format off
const CredisisMotivos kLiquidacao240 = {
    {T::toRetornoBaixaAutomatica, T::toRetornoLiquidado, T::toRetornoLiquidadoSemRegistro},
    {{1, "Por saldo"}, {2, "Parcial"}, {3, "No proprio banco"}, {4, "Compensacao eletronica"},
     {5, "Compensacao convencional"}, {6, "Por meio eletronico"}, {7, "Apos feriado local"}, {8, "Em cartorio"},
     {9, "Comandada banco"}, {10, "Comandada cliente arquivo"}, {11, "Comandada cliente on-line"},
     {12, "Decurso prazo - cliente"}, {13, "Decurso prazo - banco"},
     {30, "Liquidação no Guichê de Caixa em cheque"}}};

// CNAB 240 only: toRetornoDebitoTarifas stands in no other table here, so with the 400 layout set
// a tariff motive gets an empty text. The printed number is part of the text, so a row whose code
// changes needs its text changed as well.
const CredisisMotivos kTarifas240 = {
    {T::toRetornoDebitoTarifas},
    {{1, "01-Tarifa de Extrato de Posição"}, {2, "02-Tarifa de Manutenção de Título Vencido"},
     {3, "03-Tarifa de Sustação"}, {4, "04-Tarifa de Protesto"}, {5, "05-Tarifa de Outras Instruções"},
     {6, "06-Tarifa de Outras Ocorrências"}, {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
     {8, "08-Custas de Protesto"}, {9, "09-Custas de Sustação de Protesto"},
     {10, "10-Custas de Cartório Distribuidor"}, {11, "11-Custas de Edital"},
     {12, "12-Tarifa Sobre Devolução de Título Vencido"}, {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
     {14, "14-Tarifa Sobre Reapresentação Automática"}, {15, "15-Tarifa Sobre Rateio de Crédito"},
     {16, "16-Tarifa Sobre Informações Via Fax"}, {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
     {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"}, {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
     {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}}};

// Entries refused in CNAB 240. The rows without a text of their own name the motive and send the reader to
// the bank's table.
const QHash<int, const char*>& credisisRecusas240() {
    // Built on the first call and shared by later ones. The texts are UTF-8 literals, decoded by
    // the caller when a row is found.
    static const QHash<int, const char*> t = {
        {1, "Codigo do banco invalido"}, {2, "Codigo do registro detalhe invalido"},
        {3, "Codigo do segmento invalido"}, {4, "Codigo de movimento nao permitido para carteira"},
        {5, "Codigo de movimento invalido"}, {6, "Tipo/numero de inscricao do cedente invalidos"},
        {7, "Agencia/Conta/DV invalido"}, {8, "Nosso numero invalido"}, {9, "Nosso numero duplicado"},
        {10, "Carteira invalida"}, {11, "Forma de cadastramento do titulo invalido"},
        {12, "Tipo de documento invalido"}, {13, "Identificacao da emissao do bloqueto invalida"},
        {14, "Identificacao da distribuicao do bloqueto invalida"}, {15, "Caracteristicas da cobranca incompativeis"},
        {16, "Data de vencimento invalida"}, {17, "Data de vencimento anterior a data de emissao"},
        {18, "Vencimento fora do prazo de operacao"}, {19, "Titulo a cargo de bancos correspondentes com vencimento inferior a XX dias"},
        {20, "Valor do titulo invalido"}, {21, "Especie do titulo invalida"}, {22, "Especie do titulo nao permitida para a carteira"},
        {23, "Aceite invalido"}, {24, "Data da emissao invalida"}, {25, "Data da emissao posterior a data de entrada"},
        {26, "Codigo de juros de mora invalido"}, {27, "Valor/Taxa de juros de mora invalido"},
        {28, "Codigo do desconto invalido"}, {29, "Valor do desconto maior ou igual ao valor do titulo "},
        {30, "Desconto a conceder nao confere"}, {31, "Concessao de desconto - ja existe desconto anterior"},
        {32, "Valor do IOF invalido"}, {33, "Valor do abatimento invalido"},
        {34, "Valor do abatimento maior ou igual ao valor do titulo"}, {35, "Valor a conceder nao confere"},
        {36, "Concessao de abatimento - ja existe abatimento anterior"}, {37, "Codigo para protesto invalido"},
        {38, "Prazo para protesto invalido"}, {39, "Pedido de protesto nao permitido para o titulo"},
        {40, "Titulo com ordem de protesto emitida"}, {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
        {42, "Codigo para baixa/devolucao invalido"}, {43, "Prazo para baixa/devolucao invalido"},
        {44, "Codigo da moeda invalido"}, {45, "Nome do sacado nao informado"},
        {46, "Tipo/numero de inscricao do sacado invalidos"}, {47, "Endereco do sacado nao informado"},
        {48, "CEP invalido"}, {49, "CEP sem praca de cobranca (nao localizado)"},
        {50, "CEP referente a um banco correspondente"}, {51, "CEP incompativel com a unidade da federacao"},
        {52, "Unidade da federacao invalida"}, {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
        {54, "Sacador/Avalista nao informado"}, {55, "Nosso numero no banco correspondente nao informado"},
        {56, "Codigo do banco correspondente nao informado"}, {57, "Codigo da multa invalido"},
        {58, "Data da multa invalida"}, {59, "Valor/Percentual da multa invalido"},
        {60, "Movimento para titulo nao cadastrado"}, {61, "Alteracao da agencia cobradora/DV invalida"},
        {62, "Tipo de impressao invalido"}, {63, "Entrada para titulo ja cadastrado"},
        {64, "Numero da linha invalido"}, {65, "Codigo do banco para debito invalido"},
        {66, "Agencia/conta/DV para debito invalido"}, {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
        {88, "Arquivo em duplicidade"}, {99, "Contrato inexistente"},
    };
    return t;
}

// Refusals of CNAB 400, kept apart because the same number means something else in CNAB 240: 2 is
// a wallet variation here and a detail record code there. Motives without a row get a text made up
// by CodMotivoRejeicaoToDescricao, so a row added here replaces that generated text for its code.
const QHash<int, const char*>& credisisRecusas400() {
    static const QHash<int, const char*> t = {
        {1, "01-Identificação inválida"}, {2, "02-Variação da carteira inválida"},
        {23, "23-Faixa nosso número excedida"}, {45, "45-Carteira"}, {63, "63-DV do nosso número inválido"},
        {67, "66-Título/carne rejeitado"}, {73, "73–Numero do controle do participante inválido"},
        {84, "84-Título não localizado na existencia"}, {99, "99-Outros motivos"},
    };
    return t;
}

// Settlement motives of CNAB 400. They can't be merged with those of CNAB 240, since the codes
// disagree: 1 is a normal settlement here and "Por saldo" there, while the settlement by balance
// is 3 here. The types differ too: toRetornoBaixaAutomatica takes settlement motives in CNAB 240
// but has none in this table.
const CredisisMotivos kLiquidacao400 = {
    {T::toRetornoLiquidado, T::toRetornoLiquidadoEmCartorio, T::toRetornoLiquidadoPorConta,
     T::toRetornoLiquidadoSaldoRestante, T::toRetornoLiquidadoSemRegistro},
    {{1, "01-Liquidação normal"}, {2, "02-Liquidação parcial"}, {3, "03-Liquidação por saldo"},
     {4, "04-Liquidação com cheque a compensar"}, {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
     {7, "07-Liquidação na apresentação"}, {9, "09-Liquidação em cartório"}}};

// Motive 0 is a real row here, as it is in kBaixa and kConfirmacao, so a zero must not be dropped
// as "no motive" before the lookup.
const CredisisMotivos kTipoCobranca400 = {
    {T::toRetornoTipoCobrancaAlterado, T::toRetornoTituloPagoEmCheque},
    {{0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
     {52, "52-Reembolso de título vendor ou descontado"}}};

// Write-off motives for both layouts. Row 15 is left out because its text depends on the layout;
// the lookup answers it before it comes here. toRetornoBaixaAutomatica is also a type of
// kLiquidacao240, but the two tables share no code (1 to 13 and 30 there), so neither hides the
// other. A new row here with one of those numbers would win over the settlement text, because this
// table is consulted later and its answer is returned first.
const CredisisMotivos kBaixa = {
    {T::toRetornoBaixaAutomatica, T::toRetornoBaixaSolicitada, T::toRetornoDebitoEmConta},
    {{0, "00-Solicitada pelo cliente"}, {14, "14-Protestado"}, {18, "18-Por alteração de carteira"},
     {19, "19-Débito automático"}, {31, "31-Liquidado anteriormente"}, {32, "32-Habilitado em processo"},
     {33, "33-Incobrável por nosso intermédio"}, {34, "34-Transferido para créditos em liquidação"},
     {46, "46-Por alteração da variação"}, {47, "47-Por alteração da variação"}, {51, "51-Acerto"},
     {90, "90-Baixa automática"}}};

// Read in the second stage, for both layouts. Its one type is in no other table, so the order in
// which it is tried against kBaixa changes nothing.
const CredisisMotivos kConfirmacao = {
    {T::toRetornoRegistroConfirmado},
    {{0, "00-Por meio magnético"}, {11, "11-Por via convencional"}, {16, "16-Por alteração do código do cedente"},
     {17, "17-Por alteração da variação"}, {18, "18-Por alteração de carteira"}}};
// clang-format on

bool procura(const CredisisMotivos& g, T tipo, int motivo, QString& texto) {
    // The type is tested first: a table that doesn't serve it gives no text even if the code has a
    // row.
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end())
        return false;
    // Rows are walked in order and the first with the code wins, so a repeated code further down
    // would not be reached.
    for (const auto& [codigo, descricao] : g.motivos)
        if (codigo == motivo) {
            // texto is written on a match alone. After a false return it still holds what the
            // caller had, which lets calls be chained over one variable.
            texto = QString::fromUtf8(descricao);
            return true;
        }
    // The type belongs to the table but the code has no row. The caller sees the same false as for
    // a foreign type and goes on to its next table.
    return false;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Finds the text in two stages. The first depends on the layout and fills texto from the
// settlement, tariff or charge type tables, or from the refusals; the second looks in the tables
// common to both layouts and, if it finds a row, returns that instead. A pair of type and code
// found nowhere gives an empty text. The refusal type differs by layout: toRetornoRegistroRecusado
// in CNAB 240, toRetornoComandoRecusado in CNAB 400.
QString TRUVeBancoCredisis::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    // The tables follow the layout set on the component. Whatever is not c240 takes the CNAB 400
    // branch.
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    QString texto;
    if (c240) {
        // The chain stops at the first table that answers. The refusal table is opened when both
        // lookups have failed and the type is a refused entry.
        if (!procura(kLiquidacao240, TipoOcorrencia, CodMotivo, texto) &&
            !procura(kTarifas240, TipoOcorrencia, CodMotivo, texto) &&
            TipoOcorrencia == T::toRetornoRegistroRecusado) {
            const auto& t = credisisRecusas240();
            const bool comChave = (CodMotivo >= 1 && CodMotivo <= 67) || CodMotivo == 88 || CodMotivo == 99;
            if (const auto it = t.constFind(CodMotivo); it != t.constEnd())
                texto = QString::fromUtf8(it.value());
            else if (comChave)
                texto = QStringLiteral("Rejeicao %1 (consulte a tabela de motivos do banco)").arg(CodMotivo);
        }
    } else if (!procura(kLiquidacao400, TipoOcorrencia, CodMotivo, texto) &&
               !procura(kTipoCobranca400, TipoOcorrencia, CodMotivo, texto) &&
               TipoOcorrencia == T::toRetornoComandoRecusado) {
        // Refusals are looked up by exact code, and the codes without a row are then split by
        // range. With motive 10 there is no row, but it lies within 1 to 77, so the text names the
        // number; 78, 79 and 85 lie outside the ranges and leave the text empty.
        const auto& t = credisisRecusas400();
        const bool comChave =
            (CodMotivo >= 1 && CodMotivo <= 77) || (CodMotivo >= 80 && CodMotivo <= 84) || CodMotivo == 99;
        if (const auto it = t.constFind(CodMotivo); it != t.constEnd())
            texto = QString::fromUtf8(it.value());
        else if (comChave) {
            // The number is fitted to two places once and used twice, so motive 10 reads
            // "10-Motivo 10 (consulte a tabela de motivos do banco)", in line with the numbered
            // texts of the table.
            const QString n = fitLeft(QString::number(CodMotivo), 2);
            texto = n + QStringLiteral("-Motivo ") + n +
                    QStringLiteral(" (consulte a tabela de motivos do banco)");
        }
    }
    // The second stage holds in both layouts.
    QString segundo;
    // Motive 15 of a write-off has two texts, one per layout, so it is answered here and leaves
    // the method at once. The types are borrowed from kBaixa: a type added to that table gets this
    // rule too.
    if (CodMotivo == 15 &&
        std::find(kBaixa.tipos.begin(), kBaixa.tipos.end(), TipoOcorrencia) != kBaixa.tipos.end())
        return c240 ? QStringLiteral("15-Título Excluído") : QStringLiteral("15-Protestado");
    // A row found here outranks the text of the first stage. The result goes to a variable of its
    // own, so texto survives when both lookups fail.
    if (procura(kBaixa, TipoOcorrencia, CodMotivo, segundo) ||
        procura(kConfirmacao, TipoOcorrencia, CodMotivo, segundo))
        return segundo;
    // Reached when the second stage has no row. Motive 3 of toRetornoBaixaAutomatica in CNAB 240,
    // for one, comes out here as "No proprio banco".
    return texto;
}

// Takes the motive as written in the file and passes it to the numeric lookup. The flag is what
// tells a real 0 from a text that is no number: the first can have a row, the second returns an
// empty string without any lookup.
QString TRUVeBancoCredisis::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                         const QString& CodMotivo) {
    bool numero = false;
    const int codigo = int(textToInteger(CodMotivo, numero));
    return numero ? CodMotivoRejeicaoToDescricao(TipoOcorrencia, codigo) : QString();
}

// Reads the CNAB 240 header into the boleto and its cedente. The registration number goes through
// its check before this method writes any field, so an error raised there finds the file's date
// and number not yet taken.
void TRUVeBancoCredisis::LerHeaderRetorno240(const QStringList& ARetorno) {
    const CnabRecordReader header =
        HeaderDoRetorno(credisis::retornoHeader240(), ARetorno, RecusaBanco::PeloArquivo, 97);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString inscricao = cnabDigitosLidos(header, "inscricao");
    // Leading zeros are filling and are stripped one by one: "000123" becomes "123", and an
    // agreement of zeros alone ends up empty.
    QString convenio = header.trimmed("convenio");
    while (convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    ChecarInscricaoDoRetorno(inscricao);
    comp->DataArquivo = header.date("data");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // The cedente is replaced by the file's data if the component asks for it. The values are
    // given by position and several are plain texts, so two swapped ones would still compile;
    // std::nullopt marks those this header doesn't supply.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nome"), inscricao, header.trimmed("agencia"),
                               header.trimmed("agenciaDigito"), header.trimmed("conta"),
                               header.trimmed("contaDigito"), std::nullopt, convenio.trimmed()},
                              {.tolerante = true});
    // Code 1 gives a natural person and any other number a company, with no third outcome.
    cedente->TipoInscricao =
        header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
}

// Fills a title from segment T. The text of a motive depends on the occurrence type, so the
// movement is taken before the five motives are read.
void TRUVeBancoCredisis::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    titulo->SeuNumero = t.text("seuNumero");
    titulo->NumeroDocumento = t.text("numeroDocumento");
    titulo->SetCarteira(t.text("carteira"));
    // A date that can't be read leaves the title with the due date it already had.
    if (const QDate v = t.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(t.currency("valor"));
    titulo->SetNossoNumero(t.text("nossoNumero"));
    titulo->ValorDespesaCobranca = t.currency("tarifa");
    TomarOcorrenciaDoRetorno(titulo, t, CodigoOcorrencia::Lido, "movimento");
    for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4", "motivo5"})
        LerMotivosRetorno(titulo, t.view(campo), MotivoRetorno::Texto);
    // Stands after SetNossoNumero because it copies that number: placed earlier, a title without a
    // document number would receive the value from before this record was read.
    if (titulo->NumeroDocumento.trimmed().isEmpty())
        titulo->NumeroDocumento = titulo->NossoNumero();
}

void TRUVeBancoCredisis::LerHeaderRetorno400(const QStringList& ARetorno) {
    // Agreements of seven digits are read in detail 7 (titles of types 1 and 7), shorter ones in detail 6;
    // the numbers keep their 20 or 11 positions while the file is read.
    const bool convenio7 = boleto()->Cedente()->Convenio.trimmed().size() >= 7;
    // The choice rests on the agreement already set on the cedente, not on the one in the file,
    // and is made before TomarCedenteDoRetorno may replace it. "1234567" selects detail 7, types
    // "17" and 20 positions; "123456", or a blank agreement, selects detail 6, type "1" and 11
    // positions. These three settings belong together: changing one alone would read details with
    // the wrong layout, types or number length.
    fpRetornoDetalhe400 =
        convenio7 ? &credisis::retornoDetalhe400Convenio7() : &credisis::retornoDetalhe400Convenio6();
    fpTiposTituloRetorno400 = convenio7 ? QStringLiteral("17") : QStringLiteral("1");
    SetTamanhoMaximoNossoNum(convenio7 ? 20 : 11);
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader header =
        HeaderDoRetorno(credisis::retornoHeader400(), ARetorno, RecusaBanco::PeloArquivo, 97);
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    // The header has one field for each agreement form, picked by the same test as the detail
    // layout.
    const QString convenio = header.text(convenio7 ? "convenio7" : "convenio6");
    // Agency and account are checked before the file's number, date and cedente are taken.
    ValidarDadosRetorno(agencia, conta);
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("data");
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, header.trimmed("nome"), std::nullopt, agencia,
                               header.text("agenciaDigito"), conta, header.text("contaDigito"), convenio,
                               convenio});
}

// Fills a title from one CNAB 400 detail, using the layout that LerHeaderRetorno400 chose; the
// header must therefore be read first.
void TRUVeBancoCredisis::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& d) {
    // The agreement form is recovered by comparing addresses, which works as long as the layout
    // function returns the same object at each call.
    const bool convenio7 = fpRetornoDetalhe400 == &credisis::retornoDetalhe400Convenio7();
    titulo->SeuNumero = d.text("seuNumero");
    titulo->NumeroDocumento = d.text("numeroDocumento");
    const int codigo = TomarOcorrenciaDoRetorno(titulo, d, CodigoOcorrencia::Lido, "movimento");
    // The movement goes on as the record has it for seven-digit agreements and as a plain number
    // for the others: "06" stays "06" in the first case and becomes "6" in the second.
    TomarLiquidacaoDoRetorno400(titulo, codigo, convenio7 ? d.text("movimento") : QString::number(codigo));
    // A motive that is not a number keeps its text; no row describes it.
    if (codigo >= 2 && codigo <= 10)
        TomarMotivoDoRetorno(titulo, d.text("motivo"), MotivoRetorno::Texto);
    titulo->DataOcorrencia = d.date("dataOcorrencia");
    // As in segment T, an unreadable due date does not erase the one the title has.
    if (const QDate v = d.date("vencimento"); v.isValid())
        titulo->SetVencimento(v);
    titulo->SetValorDocumento(d.currency("valor"));
    LerQuantiasRetorno(titulo, d, {"iof", "abatimento", "desconto"});
    titulo->ValorRecebido = d.currency("recebido");
    titulo->ValorMoraJuros = d.amount("mora");
    LerQuantiasRetorno(titulo, d, {"outrosCreditos"});
    titulo->SetCarteira(d.text("carteira"));
    titulo->SetNossoNumero(d.text("nossoNumero"));
    LerQuantiasRetorno(titulo, d, {"tarifa", "outrasDespesas"});
    // Zeros in the field mean that no credit date was given; the title then keeps its DataCredito
    // instead of receiving an invalid date.
    if (d.integer("dataCredito") != 0)
        titulo->DataCredito = d.date("dataCredito");
}
