// Caixa: CNAB 240 and 400 return readers and their motive tables.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_caixa_retorno_registros.h"
#include <vector>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

using K = CnabKind;

// Caixa's return records: the standard ones with the bank's beneficiary code, modality and numbers.
const CnabRecordLayout& caixaRetornoHeaderArquivo(bool seisDigitos) {
    // The two layouts split the same 14 columns, 59 to 72, in different ways: here 5 for the code,
    // 1 for its digit and 8 reserved. A change of width in one field must be taken from a
    // neighbour, or the fields would overlap or leave a gap.
    static const CnabRecordLayout cinco("Caixa header de arquivo de retorno 240", cnab240::headerArquivo(),
                                        {
                                            {"beneficiario", 59, 5, K::Alpha},
                                            {"beneficiarioDigito", 64, 1, K::Alpha},
                                            {"reservado", 65, 8, K::Alpha},
                                        });
    // Same field names as the five-digit form, so LerHeaderRetorno240 reads either one with the
    // same code: 6 columns for the code, the digit at 65 and 7 reserved.
    static const CnabRecordLayout seis("Caixa header de arquivo de retorno 240", cnab240::headerArquivo(),
                                       {
                                           {"beneficiario", 59, 6, K::Alpha},
                                           {"beneficiarioDigito", 65, 1, K::Alpha},
                                           {"reservado", 66, 7, K::Alpha},
                                       });
    return seisDigitos ? seis : cinco;
}

// The position in the array is the code itself, so the order must hold and a new text can only go
// at the end. Codes 0 and 1 have no text and stay null. CodigoLiquidacao_Descricao reads the plain
// texts; caixaCanais240 builds the numbered ones from them.
const char* const kCaixaCanais[] = {nullptr,
                                    nullptr,
                                    "Casa Lotérica",
                                    "Agências CAIXA",
                                    "Compensação Eletrônica",
                                    "Compensação Convencional",
                                    "Internet Banking",
                                    "Correspondente Bancário",
                                    "Em Cartório",
                                    "Comandada Banco",
                                    "Comandada Cliente via Arquivo",
                                    "Comandada Cliente On-line",
                                    "Decurso Prazo - Cliente",
                                    "Decurso Prazo - Banco",
                                    "Protestado"};

// The tariffs as the shared list says them, but for the bank's own.
const std::vector<MotivoRejeicao> kCaixaTarifas240 = {
    {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {15, "15-Banco de Sacados"},
    {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, "20-Emissão de Bloqueto Padrão CAIXA"},
    {21, "21-Emissão de Bloqueto/Carnê"},
    {31, "31-Emissão de Aviso de Vencido"},
    {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// Serves refused and confirmed entries, rejected instructions and rejected changes of data. The
// text of 60 holds two line breaks and so spans three lines wherever it is shown.
const std::vector<MotivoRejeicao> kCaixaRejeicoes240 = {
    {1, "01-Código do Banco Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {45, "45-Nome do Sacado Não Informado"},
    {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não "
         "cadastrado\" "
         "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {99, "99-Código de DDD inválido"},
};

// These texts do not begin with their number, unlike the tables for the other CNAB 400
// occurrences. Codes 56 to 59 share one text on purpose of the table's lookup by code: each code
// needs its own row.
const std::vector<MotivoRejeicao> kCaixaRecusas400 = {
    {1, "Remessa sem registro tipo 0"},
    {15, "Literal Remessa Inválida para fase de Testes"},
    {17, "Identificação na CAIXA inválida (Nosso Número)"},
    {22, "Literal REM.TST válida somente para a fase de Testes"},
    {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {25, "Dígito do Nosso Número não confere"},
    {53, "“USO DA EMPRESA” obrigatório"},
    {54, "Remessa sem registro tipo 9"},
    {56, "Identificacao inválida da empresa na CAIXA"},
    {57, "Identificacao inválida da empresa na CAIXA"},
    {58, "Identificacao inválida da empresa na CAIXA"},
    {59, "Identificacao inválida da empresa na CAIXA"},
    {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

// Kept apart from kCaixaCanais because the two layouts differ: there is no 5 and nothing above 11
// here, and codes 2 and 7 are worded in another way.
const std::vector<MotivoRejeicao> kCaixaCanais400 = {
    {2, "02-Unidade Lotérica"},
    {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},
    {6, "06-Internet Banking"},
    {7, "07-Correspondente CAIXAqui"},
    {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
};

// Read for the tariff on overdue titles. The number names a command, so it must not be looked up
// among the refusals, where 1 means a missing type 0 record.
const std::vector<MotivoRejeicao> kCaixaComandosTarifa400 = {
    {1, "01-Entrada de Título"},
    {2, "02-Pedido de Baixa"},
    {3, "03-Concessão de Abatimento"},
    {4, "04-Cancelamento de Abatimento"},
    {5, "05-Alteração de Vencimento"},
    {6, "06-Alteração do uso da Empresa"},
    {7, "07-Alteração do Prazo de Protesto"},
    {8, "08-Alteração do Prazo de Devolução"},
    {9, "09-Alteração de outros dados"},
    {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
    {11, "11-Alteração da opção de Protesto para Devolução"},
    {12, "12-Alteração da opção de Devolução para Protesto"},
};

// The channels a CNAB 240 title was settled or written off through, 02 to 14, each after its code.
const std::vector<MotivoRejeicao>& caixaCanais240() {
    // Holds the bytes that the rows below point into. It is static so that the pointers taken with
    // constData() stay valid as long as the table does; a local vector would leave them dangling.
    static const std::vector<QByteArray> textos = [] {
        std::vector<QByteArray> v;
        // Starts at 2 because the first two entries are null. Code 2 gives "02-Casa Lotérica" and
        // code 14 gives "14-Protestado".
        for (int i = 2; i < int(std::size(kCaixaCanais)); ++i)
            v.push_back(QByteArray::number(i).rightJustified(2, '0') + '-' + kCaixaCanais[i]);
        return v;
    }();
    static const std::vector<MotivoRejeicao> t = [] {
        std::vector<MotivoRejeicao> v;
        // textos begins with code 2, so adding 2 to the index restores the code: index 0 is 2 and
        // index 12 is 14.
        for (std::size_t i = 0; i < textos.size(); ++i)
            v.push_back({int(i) + 2, textos[i].constData()});
        return v;
    }();
    return t;
}

// The kind of occurrence picks the list, so one number has several meanings: 8 is an invalid nosso
// número on a refused entry but "Em Cartório" on a settlement. The lists it uses must stay defined
// above it, since objects in a source file are initialised in order; caixaCanais240() builds its
// own rows on first call.
const TabelaMotivos kCaixaMotivos240 = {
    .grupos = {{{T::toRetornoAlteracaoOutrosDadosRejeitada, T::toRetornoInstrucaoRejeitada,
                 T::toRetornoRegistroConfirmado, T::toRetornoRegistroRecusado},
                kCaixaRejeicoes240},
               {{T::toRetornoBaixado, T::toRetornoLiquidado}, caixaCanais240()},
               {{T::toRetornoDebitoTarifas}, kCaixaTarifas240, nullptr, motivosPadrao::tarifas()}},
    .semMotivo = "%1 - Outros Motivos",
};

// The same idea for CNAB 400: motive 1 is a missing type 0 record on a refused entry and
// "01-Entrada de Título" on a tariff. The settlement channels come from the shorter
// kCaixaCanais400.
const TabelaMotivos kCaixaMotivos400 = {
    .grupos = {{{T::toRetornoBaixado, T::toRetornoLiquidado}, kCaixaCanais400},
               {{T::toRetornoRegistroRecusado}, kCaixaRecusas400, ""},
               {{T::toRetornoTarifaDeManutencaoDeTitulosVencidos}, kCaixaComandosTarifa400, ""}},
    .semMotivo = "%1 - Outros Motivos",
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Gives the text without its number: 4 returns "Compensação Eletrônica".
QString TRUVeCaixaEconomica::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    // A negative code, a code past 14 and the two null entries, 0 and 1, all return an empty
    // string, so a caller can pass whatever number the file held.
    if (CodLiquidacao < 0 || CodLiquidacao >= int(std::size(kCaixaCanais)) || !kCaixaCanais[CodLiquidacao])
        return QString();
    return QString::fromUtf8(kCaixaCanais[CodLiquidacao]);
}

const TabelaMotivos* TRUVeCaixaEconomica::MotivosRejeicao() {
    return MotivosDoLayout(kCaixaMotivos240, kCaixaMotivos400);
}

// Call it once the occurrence is on the title: the description is looked up by
// OcorrenciaOriginal.Tipo, and an earlier call would search with whatever kind the title had
// before.
void TRUVeCaixaEconomica::caixaMotivoNumerico(TRUVeTitulo* ATitulo, const CnabRecordReader& ARegistro,
                                              const char* ACampo) {
    // Zero means the record brings no motive, and then neither list grows.
    const qint64 n = ARegistro.integer(ACampo);
    if (n == 0)
        return;
    // The motive and its description are appended together, so the two lists keep matching
    // positions. The number loses its leading zeros: a field with 08 is stored as "8".
    ATitulo->MotivoRejeicaoComando << QString::number(n);
    ATitulo->DescricaoMotivoRejeicaoComando
        << CodMotivoRejeicaoToDescricao(ATitulo->OcorrenciaOriginal.Tipo, int(n));
}

// Reads the first line twice, since the place of the beneficiary code depends on a version that
// must be read first, then takes the tax id and the dates from the second line, the batch header.
// value() gives an empty line when the file is too short.
void TRUVeCaixaEconomica::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordReader padrao(cnab240::headerArquivo(), ARetorno.value(0), 1);
    // The bank is checked before the boleto is touched, so a refusal at this point leaves it as it
    // was.
    ChecarBancoDoRetorno(padrao.integer("banco", -1));
    // Version 047 means a six-digit code. With another version the code has five digits and its
    // check digit stands one column earlier.
    const CnabRecordReader header(
        caixaRetornoHeaderArquivo(padrao.text("versaoLayout") == QLatin1String("047")), ARetorno.value(0), 1);
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString codigo = header.trimmed("beneficiario");
    const QString digito = header.text("beneficiarioDigito");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // The file's inscription type only decides where its tax id stands; the assignor keeps its own.
    const bool fisica = header.text("tipoInscricao") == QLatin1String("1");
    const CnabRecordReader lote(cnab240::headerLote(), ARetorno.value(1), 2);
    // Keeps the rightmost digits of a wider field: 11 for a person's CPF, 14 for a company's CNPJ.
    const QString inscricao = lote.trimmed("inscricao").right(fisica ? 11 : 14);
    comp->DataArquivo = lote.date("dataGravacao");
    comp->DataCreditoLanc = lote.date("dataCredito");

    ValidarDadosRetorno(agencia, codigo + digito, inscricao, true);
    // The assignor is replaced only on request and only after the check above, which compares the
    // file with the assignor as it stood. The code goes in both without and with its digit.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({lote.text("tipoInscricao") == QLatin1String("1"), nome, inscricao, agencia,
                               QStringLiteral("0"), codigo, digito, codigo + digito});
}

const CnabRecordLayout& TRUVeCaixaEconomica::LayoutRetornoSegmentoT() const {
    return caixaRetornoSegmentoT();
}

void TRUVeCaixaEconomica::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    titulo->SeuNumero = t.trimmed("seuNumero");
    titulo->NumeroDocumento = t.text("numeroDocumento");
    // Must come before the motive is read below, which looks its text up by the occurrence taken
    // here. The number returned also decides how codigoLiquidacao is understood.
    const int ocorrencia = TomarOcorrenciaDoRetorno(titulo, t);
    // Only 0, 1 and 2 are known; with another value the payer's kind of person stays as it was.
    const QString pessoa = t.text("tipoInscricaoPagador");
    if (pessoa == QLatin1String("0"))
        titulo->Sacado().Pessoa = TRUVePessoa::pOutras;
    else if (pessoa == QLatin1String("1"))
        titulo->Sacado().Pessoa = TRUVePessoa::pFisica;
    else if (pessoa == QLatin1String("2"))
        titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
    titulo->Sacado().CNPJCPF = t.text("inscricaoPagador");
    titulo->Sacado().NomeSacado = t.text("nomePagador");
    titulo->SetVencimento(t.date("vencimento"));
    titulo->SetValorDocumento(t.currency("valor"));
    titulo->ValorDespesaCobranca = t.currency("tarifa");
    titulo->SetNossoNumero(t.text("nossoNumero"));
    const qint64 modalidade = t.integer("modalidade");
    // A modality of zero clears the wallet instead of asking for the wallet of an unknown
    // modality.
    titulo->SetCarteira(modalidade != 0 ? ModalidadeToCarteira(int(modalidade)) : QString());
    // One field of the record has two meanings. For occurrences 6, 9 and 17 it is the channel of
    // settlement, so 08 reads "Em Cartório"; for 2, 3, 26 and 30 it is a motive and goes to the
    // motive lists. For other occurrences it is ignored.
    if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
        titulo->CodigoLiquidacao = t.text("codigoLiquidacao");
        titulo->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(int(t.integer("codigoLiquidacao")));
        const qint64 forma = t.integer("formaPagamento");
        // Only 1 and 2 have a name; any other value clears the form of payment.
        titulo->Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                        : forma == 2 ? QStringLiteral("Cheque")
                                                     : QString();
    } else if (ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) {
        caixaMotivoNumerico(titulo, t, "codigoLiquidacao");
    }
    const qint64 banco = t.integer("bancoCobrador", -1);
    // Zero stands for the bank itself and becomes 104, Caixa's own number. The fallback of -1
    // passes through unchanged, so it is not mistaken for Caixa.
    titulo->Liquidacao.Banco = int(banco == 0 ? 104 : banco);
    titulo->Liquidacao.Agencia = t.text("agenciaCobradora");
    titulo->Liquidacao.Origem.clear();
}

// Handles segment W only; lines of other segments leave the title unchanged.
void TRUVeCaixaEconomica::LerRetornoOutroSegmento240(TRUVeTitulo* titulo, QChar ASegmento,
                                                     const QString& ALinha, int ANumeroLinha) {
    if (ASegmento != QLatin1Char('W'))
        return;
    const CnabRecordReader w(cnab240::segmentoW(), ALinha, ANumeroLinha);
    const QString motivo = w.text("motivo");
    // Stored as it stands in the file, leading zeros included, unlike caixaMotivoNumerico. One
    // description follows for each motive, which keeps the two lists in step.
    titulo->MotivoRejeicaoComando << motivo;
    bool numero = false;
    // numero tells whether the text was a number; n has a meaning only when it is true. The
    // occurrence that chooses the description comes from this line, not from the title.
    const int n = int(textToInteger(motivo, numero));
    // A motive that is no number stays as text, without a description to look up.
    titulo->DescricaoMotivoRejeicaoComando
        << (numero ? CodMotivoRejeicaoToDescricao(CodOcorrenciaToTipo(int(w.integer("ocorrencia"))), n)
                   : motivo);
}

const CnabRecordLayout& TRUVeCaixaEconomica::RetornoDetalhe400() {
    return caixaRetornoDetalhe400();
}

// One header line gives everything here: number, date, name, branch and code.
void TRUVeCaixaEconomica::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header = HeaderDoRetorno(caixaRetornoHeader400(), ARetorno);
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.text("agencia");
    const QString codigo = header.trimmed("beneficiario");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGravacao");
    // This header supplies no tax id, so an empty one is passed to the check.
    ValidarDadosRetorno(agencia, codigo, QString(), true);
    // Sets only name, branch and code; the tax id and the account data of the assignor remain as
    // they were.
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        cedente->SetAgencia(agencia);
        cedente->CodigoCedente = codigo;
    }
}

void TRUVeCaixaEconomica::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    // Comes before the motive at the end of the method, which tests and uses the occurrence set
    // here.
    TomarOcorrenciaDoRetorno(titulo, r);
    LerValoresDetalhe400(titulo, r);
    const qint64 modalidade = r.integer("modalidade");
    // As in the CNAB 240 reader, modality zero clears the wallet.
    titulo->SetCarteira(modalidade != 0 ? ModalidadeToCarteira(int(modalidade)) : QString());
    titulo->SetNossoNumero(r.text("nossoNumero"));
    titulo->ValorDespesaCobranca = r.currency("despesaCobranca");
    titulo->DataCredito = r.date("dataCredito");
    // The motive field is taken here only for a refused entry, where its number is looked up in
    // kCaixaRecusas400.
    if (titulo->OcorrenciaOriginal.Tipo == T::toRetornoRegistroRecusado)
        caixaMotivoNumerico(titulo, r, "motivo");
}
