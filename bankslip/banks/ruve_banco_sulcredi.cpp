// Sulcredi: identity, title number and digit, barcode, the CNAB 240 remittance, the return reader and the
// code tables.
#include "bankslip/banks/ruve_banco_sulcredi.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bic_records.h"
#include "bankslip/banks/ruve_banco_sulcredi_registros.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <cmath>
#include <vector>

// Registers Sulcredi as bank 322 and fills the code tables, record layouts and identity that its
// base class works from. The constructor sets that state once; later calls only read it, through
// pointers to function-level statics. NumeroTitulo is the root of the slip side: the check digit,
// the printed number and the barcode's free field are built on it. For remittances,
// CompletarSegmentos240 adds the bank's own values to segments P, Q and R. On return, the header
// is checked and taken first, then segments T and U are applied to a title.
TALVEX_BANCO(cobBancoSulcredi, TRUVeBancoSulcredi, 322);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoSulcredi, 0, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 27 28 29 30 32 33 34 35 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Code 99 reads as a refused entry, whose own code is 03.
const std::vector<OcorrenciaRetorno>& sulcrediOcorrencias() {
    // The list is BIC's with one row added, so a change to bic::ocorrenciasCom also reaches this
    // bank.
    static const std::vector<OcorrenciaRetorno> t =
        bic::ocorrenciasCom({{99, O::toRetornoRegistroRecusado, nullptr}});
    return t;
}

// The FEBRABAN movements besides the standard ones (write-off, abatement granted and cancelled, due date,
// protest).
const std::vector<OcorrenciaRemessa>& sulcrediMovimentos() {
    // These rows go in as linhas beside remessaPadrao() as comuns, so a movement absent here, such
    // as the write-off, still has its code from the standard list.
    static const std::vector<OcorrenciaRemessa> t = {
        {O::toRemessaProtestoFinsFalimentares, 3},
        {O::toRemessaConcederDesconto, 7},
        {O::toRemessaCancelarDesconto, 8},
        {O::toRemessaSustarProtestoBaixarTitulo, 10},
        {O::toRemessaSustarProtestoManterCarteira, 11},
        {O::toRemessaAlterarJurosMora, 12},
        {O::toRemessaDispensarJuros, 13},
        {O::toRemessaAlterarMulta, 14},
        {O::toRemessaDispensarMulta, 15},
        {O::toRemessaAlterarDesconto, 16},
        {O::toRemessaNaoConcederDesconto, 17},
        {O::toRemessaAlterarValorAbatimento, 18},
        {O::toRemessaAlterarPrazoLimiteRecebimento, 19},
        {O::toRemessaDispensarPrazoLimiteRecebimento, 20},
        {O::toRemessaAlterarNumeroTituloBeneficiario, 21},
        {O::toRemessaAlterarNumeroControle, 22},
        {O::toRemessaAlterarDadosPagador, 23},
        {O::toRemessaAlterarDadosSacadorAvalista, 24},
        {O::toRemessaRecusaAlegacaoPagador, 30},
        {O::toRemessaAlterarOutrosDados, 31},
        {O::toRemessaAlterarDadosRateioCredito, 33},
        {O::toRemessaPedidoCancelamentoDadosRateioCredito, 34},
        {O::toRemessaPedidoDesagendamentoDebietoAutom, 35},
        {O::toRemessaAlterarProtestoDevolucao, 40},
        {O::toRemessaAlterarEspecieTitulo, 42},
        {O::toRemessaTransferenciaCarteira, 43},
        {O::toRemessaAlterarContratoCobran, 44},
        {O::toRemessaNegativacaoSemProtesto, 45},
        {O::toRemessaBaixaTituloNegativadoSemProtesto, 46},
        {O::toRemessaAlterarValorTitulo, 47},
        {O::toRemessaAlterarValorMinimo, 48},
        {O::toRemessaAlterarValorMaximo, 49},
        {O::toRemessaHibrido, 61},
    };
    return t;
}

// Holds accented UTF-8 text, so it has to be turned into a QString with fromUtf8, as the
// constructor does.
const char* const sulcrediSemCnab400 = "Não permitido para o layout CNAB400 deste banco.";

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The tables are function-level statics because the object keeps only their addresses: a plain
// local would leave the pointers dangling once the constructor returned. They are built on the
// first construction and shared by later instances.
TRUVeBancoSulcredi::TRUVeBancoSulcredi(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaOcorrenciasRemessa remessas{.linhas = sulcrediMovimentos(), .comuns = remessaPadrao()};
    fpOcorrenciasRemessa = &remessas;
    // The bank takes no CNAB 400 file, sent or returned.
    fpRecusaRetorno400 = QString::fromUtf8(sulcrediSemCnab400);
    // Copied from the field set just above, so this line has to stay after it.
    fpRecusaRemessa400 = fpRecusaRetorno400;
    Identificar({.numero = 322, .digito = 0, .nome = "SULCREDI"});
    // The 11 is also written as a literal in NumeroTitulo, so the two widths have to change
    // together.
    Identificar({.tamanhoNossoNumero = 11, .tamanhoConta = 5, .tamanhoCarteira = 2});
    Identificar({.versaoArquivo = 103, .versaoLote = 60, .densidade = ""});
    // A type's text is that of its code, a type without one giving 02's.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{.linhas = sulcrediOcorrencias(),
                                                             .codigoFora = "02",
                                                             .descricaoFora = nullptr,
                                                             .textoPeloCodigo = true};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // The c400 argument only picks which motive table is taken; CNAB 400 files stay refused by the
    // two texts set above.
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::Sulcredi, TRUVeLayoutRemessa::c400);
    // The entries are matched by place: file header, batch header, segments P, Q and R, batch
    // trailer, file trailer. All have the same type, so two swapped entries would compile and give
    // a record the wrong layout.
    static const TabelasRemessa240 tabelas240{&sulcredi::headerArquivo(), &sulcredi::headerLote(),
                                              &sulcredi::segmentoP(),     &sulcredi::segmentoQ(),
                                              &sulcredi::segmentoR(),     &sulcredi::trailerLote(),
                                              &sulcredi::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    fpCampoCodigoCedente = CampoCodigoCedente::AgenciaConta;
    fpRetornoSegmentoT240 = &sulcredi::retornoSegmentoT();
}

// The kind comes from the cedente and the title is ignored, so titles of one cedente all get the
// same value in segment P.
QString TRUVeBancoSulcredi::DefineTipoCarteira(TRUVeTitulo*) {
    return boleto()->Cedente()->TipoCarteira == TRUVeTipoCarteira::tctSimples ? QStringLiteral("2")
                                                                              : QStringLiteral("1");
}

// Agreement "1234567" and sequence "00000000042" give "1234567900000000042", 7 + 1 + 11 = 19
// characters. A longer agreement loses its end: "12345678" also counts as "1234567".
QString TRUVeBancoSulcredi::NumeroTitulo(TRUVeTitulo* ATitulo) {
    return fitLeft(boleto()->Cedente()->Convenio.trimmed().left(7), 7) + QLatin1Char('9') +
           fitLeft(ATitulo->NossoNumero(), 11);
}

// The digit covers all 19 characters, agreement and "9" included, so changing the cedente's
// Convenio can change the digit of a number already issued.
QString TRUVeBancoSulcredi::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return modulus10Digit(NumeroTitulo(RUVeTitulo));
}

QString TRUVeBancoSulcredi::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return NumeroTitulo(RUVeTitulo) + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

// Number and digit make 20 characters, fitted to 23; with the leading "01" that fills the 25
// positions of the barcode's free field.
QString TRUVeBancoSulcredi::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return QStringLiteral("01") +
           fitLeft(NumeroTitulo(RUVeTitulo) + CalcularDigitoVerificador(RUVeTitulo), 23);
}

void TRUVeBancoSulcredi::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                               CnabRecordWriter* r) {
    const TRUVeSacado& s = t->Sacado();
    // Interest below a cent is no interest.
    const bool juros = std::trunc(t->ValorMoraJuros * 100) > 0;
    // The write-off date must fall strictly after the due date; one on the due date itself, or an
    // invalid one, leaves the code blank.
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    p.set("cadastramento", DefineTipoCarteira(t))
        .set("codigoMora", juros ? DefineCodigoMoraJuros(t) : QStringLiteral("3"))
        .set("dataMora",
             juros ? DefineDataMoraJuros(t, QStringLiteral("ddmmyyyy")) : QString(8, QLatin1Char('0')))
        .setAmount("mora", juros ? (long double)t->ValorMoraJuros : 0.0L)
        .setAmount("desconto", t->ValorDesconto)
        .set("codigoBaixa", baixa ? "1" : " ");

    // Punctuation goes before the split, so "89800-123" becomes "89800" and "123"; with the hyphen
    // left in, the parts would shift by one.
    const CnabPartesValor cep(cnabPartesCep(), onlyDigits(s.CEP));
    q.set("tipoInscricao", DefineTipoInscricaoSacado(t).right(1))
        .set("nome", s.NomeSacado.trimmed())
        .set("bairro", s.Bairro.trimmed())
        .set("cep", fitLeft(cep.text("cep"), 5) + fitLeft(cep.text("sufixo"), 3))
        .set("cidade", s.Cidade.trimmed());

    r->setAmount("multa", (long double)t->PercentualMulta);
}

// An empty file reads as an empty first line, since value(0) has no range error. The registration
// is checked before the file's data is taken and the cedente is overwritten, so a check that
// throws leaves the cedente as it was. The cedente changes only when LeCedenteRetorno is set.
void TRUVeBancoSulcredi::LerHeaderRetorno240(const QStringList& ARetorno) {
    const CnabRecordReader header(cnab240::headerArquivo(), ARetorno.value(0), 1);
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const ArquivoRetorno arquivo = LerArquivoRetorno240(header);
    const QString inscricao = onlyDigits(header.text("inscricao"));
    ChecarInscricaoDoRetorno(inscricao);

    TomarArquivoDoRetorno(arquivo);
    if (comp->LeCedenteRetorno) {
        cedente->Nome = header.trimmed("nomeEmpresa");
        cedente->SetCNPJCPF(inscricao);
        cedente->Convenio = header.trimmed("convenio");
        cedente->TipoInscricao = header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                                      : TRUVePessoaCedente::pJuridica;
    }
}

// The number is compared with its digits alone, so a letter, a hyphen or a blank inside it stops
// the reading with an error naming file and line. Outer blanks are trimmed first, and an empty
// number passes. The check comes before the title is touched.
void TRUVeBancoSulcredi::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    const QString nosso = AT.trimmed("nossoNumero");
    if (onlyDigits(nosso).size() != nosso.size())
        throw ERUVeBoleto(
            QStringLiteral("Arquivo de retorno %1, linha %2, posições 42 a 52: o nosso número \"%3\" "
                           "não é um número.\r\nNada do arquivo foi lido nem lançado.")
                .arg(boleto()->NomeArqRetorno)
                .arg(AT.lineNumber())
                .arg(nosso));
    AplicarSegmentoT240(ATitulo, AT, nosso, MotivoRetorno::Texto);
    // Runs after AplicarSegmentoT240 so that it tests the document number as that call left it;
    // only a blank one is replaced by the title's number.
    if (ATitulo->NumeroDocumento.trimmed().isEmpty())
        ATitulo->NumeroDocumento = ATitulo->NossoNumero();
}

// Segment U goes straight to the shared routine: the constructor sets a return layout of the
// bank's own for segment T alone.
void TRUVeBancoSulcredi::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    AplicarSegmentoU240(ATitulo, AU);
}
