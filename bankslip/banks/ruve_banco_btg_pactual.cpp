// Banco BTG Pactual: identity, nosso número, barcode, printed fields and the CNAB 240 remittance.
#include "bankslip/banks/ruve_banco_btg_pactual.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_btg_pactual_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

TALVEX_BANCO(cobBTGPactual, TRUVeBancoBTGPactual, 208);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBTGPactual, 0, "00 02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65");
// clang-format on

using namespace talvex::bankslip;

TRUVeBancoBTGPactual::TRUVeBancoBTGPactual(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // These are the kinds of document the bank adds to the shared CNAB 240 list, which the table
    // below refers to as its common part; WAA, for example, is sent as 26.
    static const std::vector<EspecieDocumento> siglas = {{"WAA", "26"}, {"DAE", "27"}, {"DAM", "28"},
                                                         {"DAU", "29"}, {"EC", "30"},  {"CCC", "31"},
                                                         {"DPD", "32"}, {"BDA", "33"}};
    static const TabelaEspecies especies{
        .linhas = siglas, .comuns = especiesPadrao240(), .fora = "99", .maiusculas = true};
    fpEspecies240 = &especies;
    fpMovimentos240 = &movimentos::semCancelarAbatimento();
    // One text serves both directions, since neither the CNAB 400 remittance nor the CNAB 400
    // return is accepted for this bank.
    fpRecusaRetorno400 = QStringLiteral("Não permitido para o layout CNAB400 deste banco.");
    fpRecusaRemessa400 = fpRecusaRetorno400;
    fpOcorrenciasRetorno = &btg::ocorrenciasRetorno();
    fpMotivosRejeicao = &btg::motivos();
    fpRetornoSegmentoT240 = &btg::retornoSegmentoT240();
    fpRetornoSegmentoU240 = &btg::retornoSegmentoU240();
    Identificar({.numero = 208, .digito = 1, .nome = "BTG Pactual"});
    Identificar({.tamanhoNossoNumero = 11, .tamanhoConta = 7, .tamanhoCarteira = 2});
    Identificar({.versaoArquivo = 103, .versaoLote = 60});
    fpTamanhoNumeroDocumento = 20;
    fpDensidadeGravacao = QStringLiteral("01600");
    // This last weight and the "P" set below for a remainder of one are settings for the inherited
    // check digit routine, whose result MontarCampoNossoNumero prints.
    fpModuloMultiplicadorFinal = 7;
    // The fifth place is null because segment R is not written for every title:
    // SegmentosSeguintes240 creates R and S from their own layouts when a title needs them.
    static const Tabelas240 tabelas240{&btg::headerArquivo240(),
                                       &btg::headerLote240(),
                                       &btg::segmentoP240(),
                                       &btg::segmentoQ240(),
                                       nullptr,
                                       &btg::trailerLote240(),
                                       &btg::trailerArquivo240()};
    fpTabelas240 = &tabelas240;
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
    fpDigitoRestoUm = "P";
    fpPosicaoNossoNumeroRetorno = {38, 38};
    fpPosicaoCarteiraRetorno = {58, 58};
}

// Turns the wallet into a number and throws when it is empty or not numeric. "1" and "01" both
// give 1, so each caller pads again to its own width: two positions in the barcode, three in the
// printed number.
int TRUVeBancoBTGPactual::CarteiraInteira(TRUVeTitulo* ATitulo) {
    bool ok = false;
    const int carteira = ATitulo->Carteira().trimmed().toInt(&ok);
    if (!ok)
        throw ERUVeBoleto(QStringLiteral("Carteira \"%1\" do título %2 não é um número: informe a carteira "
                                         "numérica do BTG Pactual.")
                              .arg(ATitulo->Carteira(), ATitulo->NumeroDocumento));
    return carteira;
}

QString TRUVeBancoBTGPactual::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Adds up to the 25 positions of the free field: 4 + 2 + 11 + 7 + 1. Branch 0050, wallet 1,
    // number 00000012345 and account 1234567 give 0050 01 00000012345 1234567 0. An account longer
    // than seven characters keeps its last seven.
    return fitLeft(cedente->Agencia(), 4) + fitLeft(QString::number(CarteiraInteira(RUVeTitulo)), 2) +
           fitLeft(RUVeTitulo->NossoNumero(), 11) + fitLeft(cedente->Conta().right(7), 7) + QLatin1Char('0');
}

QString TRUVeBancoBTGPactual::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // Gives, for wallet 1, 001/00000012345- followed by the check digit. The number appears as the
    // title holds it, with no padding here.
    return fitLeft(QString::number(CarteiraInteira(RUVeTitulo)), 3) + QLatin1Char('/') +
           RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoBTGPactual::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia().right(4) + QLatin1Char('/') + cedente->CodigoCedente;
}

void TRUVeBancoBTGPactual::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Both digits go into the file header and the lot header. The constructor marks them as not
    // mandatory, so they may be empty.
    AArquivo.set("agenciaDigito", cedente->AgenciaDigito).set("contaDigito", cedente->ContaDigito);
    ALote.set("agenciaDigito", cedente->AgenciaDigito).set("contaDigito", cedente->ContaDigito);
}

// Joins messages in fixed columns of 40 characters: part 1 takes the first two (80 characters),
// any other part the third to the seventh (200). A longer message is cut, and value() gives an
// empty string past the end of the list, so a missing one becomes 40 blanks and the columns stay
// aligned. Messages after the seventh are not used.
QString TRUVeBancoBTGPactual::MontarMensagens(TRUVeTitulo* ATitulo, int parte) {
    const int primeira = parte == 1 ? 0 : 2;
    const int quantas = parte == 1 ? 2 : 5;
    QString texto;
    for (int i = primeira; i < primeira + quantas; ++i)
        texto += ATitulo->Mensagem.value(i).leftJustified(40, QLatin1Char(' '), true);
    return texto;
}

// The file carries the bare number, without the wallet and check digit that MontarCampoNossoNumero
// adds for print.
QString TRUVeBancoBTGPactual::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return ATitulo->NossoNumero();
}

void TRUVeBancoBTGPactual::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                                 Registro240*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    const QDate& venc = RUVeTitulo->Vencimento();
    const QString movimento = DefineMovimento240(RUVeTitulo);
    // Used only to name the title in the error below, with the document number first. The
    // usoEmpresa field prefers SeuNumero instead.
    const QString titulo =
        RUVeTitulo->NumeroDocumento.isEmpty() ? RUVeTitulo->SeuNumero : RUVeTitulo->NumeroDocumento;

    // A code set on the title wins, reduced to its first character. With none, or only spaces, the
    // amount decides: "1" when there is interest to charge, "3" when there is none.
    QString codigoMora = RUVeTitulo->CodigoMora().trimmed().left(1);
    if (codigoMora.isEmpty())
        codigoMora = RUVeTitulo->ValorMoraJuros > 0 ? QStringLiteral("1") : QStringLiteral("3");

    QString codigoDesconto = QStringLiteral("0");
    // Codes "1" and "2" (amount and percentage) apply up to a date, so they need a valid
    // DataDesconto; a discount without one goes out as "3".
    if (RUVeTitulo->ValorDesconto > Currency(0)) {
        if (RUVeTitulo->DataDesconto.isValid()) {
            codigoDesconto =
                RUVeTitulo->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada ? "2" : "1";
        } else {
            codigoDesconto = QStringLiteral("3");
        }
    }

    // Protest is requested only for a date after the due date; the same day or an earlier one
    // gives code "3" and zero days. Due on the 10th with protest on the 15th gives 5 calendar
    // days.
    const QDate& protesto = RUVeTitulo->DataProtesto();
    const bool protestar = protesto.isValid() && protesto > venc;
    const qint64 diasProtesto = protestar ? venc.daysTo(protesto) : 0;
    // More than 99 days is refused rather than cut to another term. Nothing has been written to
    // either segment at this point.
    if (diasProtesto > 99)
        throw ERUVeBoleto(QStringLiteral("Título %1: prazo de protesto de %2 dias não cabe no arquivo do BTG "
                                         "Pactual (até 99 dias).")
                              .arg(titulo)
                              .arg(diasProtesto));

    qint64 diasBaixa = 0;
    // Only the registration of a title (movement 01) carries a write-off term. It runs from the
    // due date to the later of the payment limit and DataBaixa: due on the 10th, limit on the 20th
    // and write-off on the 30th give 20 days. With no date after the due date it stays 0.
    if (movimento == QLatin1String("01")) {
        QDate limite = RUVeTitulo->DataLimitePagto;
        if (RUVeTitulo->DataBaixa.isValid() && (!limite.isValid() || RUVeTitulo->DataBaixa > limite))
            limite = RUVeTitulo->DataBaixa;
        if (limite.isValid() && limite > venc)
            diasBaixa = venc.daysTo(limite);
    }

    // Padded to eight digits before the split into five and three, so 1234567 gives 01234 and 567
    // instead of a shifted pair.
    const QString cep = fitLeft(onlyDigits(sacado.CEP), 8);
    QString endereco = sacado.Logradouro;
    if (!sacado.Numero.isEmpty())
        endereco += QStringLiteral(", ") + sacado.Numero;
    const QString documentoAvalista = onlyDigits(avalista.CNPJCPF);
    // A tax id made only of zeros counts as no guarantor, just like an empty one; the kind is then
    // "0" and the number is left empty.
    const bool semAvalista = documentoAvalista.isEmpty() || documentoAvalista.toLongLong() == 0;

    p.set("contaDigito", cedente->ContaDigito)
        .set("carteira", DefineCaracteristicaTitulo(RUVeTitulo))
        .set("cadastramento", cedente->TipoCarteira == TRUVeTipoCarteira::tctSimples ? "2" : "1")
        .set("emissao", cedente->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ? "1" : "2")
        .set("distribuicao",
             cedente->IdentDistribuicao == TRUVeIdentDistribuicao::tbBancoDistribui ? "1" : "2")
        .set("especie", DefineEspecieDoc(RUVeTitulo))
        .set("codigoMora", codigoMora)
        .setAmount("mora", (long double)RUVeTitulo->ValorMoraJuros)
        .set("codigoDesconto", codigoDesconto)
        .setAmount("desconto", RUVeTitulo->ValorDesconto)
        .set("usoEmpresa",
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero)
        .set("codigoProtesto", protestar ? "1" : "3")
        .setCount("diasProtesto", diasProtesto)
        .setCount("diasBaixa", diasBaixa);

    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, sacado.Pessoa))
        .set("endereco", endereco.trimmed())
        .set("cep", cep.left(5))
        .set("sufixoCep", cep.right(3))
        .set("tipoInscricaoAvalista",
             semAvalista ? QStringLiteral("0") : codigoPessoa(pessoasUmDoisNove, avalista.Pessoa))
        // Digits right-aligned: a document left-aligned and zero-filled on the right is another number.
        .set("inscricaoAvalista", semAvalista ? QString() : documentoAvalista);
}

void TRUVeBancoBTGPactual::SegmentosSeguintes240(TRUVeTitulo* RUVeTitulo, const QString& AMovimento,
                                                 int ASequencial, std::vector<Registro240>& ASegmentos) {
    // Segment R carries both the fine and the first two messages, so either is enough to create
    // it.
    if (RUVeTitulo->PercentualMulta > 0 || !RUVeTitulo->Mensagem.isEmpty()) {
        const bool multa = RUVeTitulo->PercentualMulta > 0;
        // The increment gives R the current number and leaves the next for S: called with 3, R
        // gets 3 and S gets 4. More than two messages also satisfy the condition above, so S never
        // goes without R.
        CnabRecordWriter r = SegmentoR240(btg::segmentoR240(), RUVeTitulo, AMovimento, ASequencial++);
        // A segment made only for its messages says "0" for the fine and has no date. The fine is
        // sent in hundredths, rounded and not cut, so 2.5 becomes 250, whether it is an amount or
        // a percentage.
        r.set("codigoMulta", !multa                       ? "0"
                             : RUVeTitulo->MultaValorFixo ? "1"
                                                          : "2")
            .setDate("dataMulta", multa ? RUVeTitulo->DataMulta : QDate())
            .setCount("multa", qint64(std::nearbyint(RUVeTitulo->PercentualMulta * 100)))
            .set("mensagens", MontarMensagens(RUVeTitulo, 1));
        ASegmentos.push_back(r);
    }
    if (RUVeTitulo->Mensagem.size() > 2) {
        // The segment is created with an empty text, and its five message columns are filled in on
        // the next line.
        CnabRecordWriter s = SegmentoS240(btg::segmentoS240(), AMovimento, ASequencial, QStringView());
        s.set("mensagens", MontarMensagens(RUVeTitulo, 2));
        ASegmentos.push_back(s);
    }
}

// The 2 added to the count stands for the lot's own header and trailer: two titles with segments
// P, Q and R make 6 records, written as 8. The file trailer gets nothing of its own here, so its
// parameter has no name.
void TRUVeBancoBTGPactual::CompletarTrailers240(Registro240& ALote, Registro240&) {
    // The lot's records and the face values of its titles; no count of simple collection.
    ALote.setCount("quantidade", QtdRegsLote + 2)
        .setAmount("valorTotal", VlrRegsCobranca)
        .setCount("quantidadeSimples", 0);
}
