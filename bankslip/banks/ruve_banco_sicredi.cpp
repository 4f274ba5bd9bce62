// Sicredi: identity, nosso número, barcode and the remittance file name.
#include "bankslip/banks/ruve_banco_sicredi.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDir>
#include <QFileInfo>

// Registers the Sicredi bank class and the occurrence codes of its two CNAB layouts, then builds
// the values that identify a title. The year and sequence split in sicrediAnoESequencia feeds the
// check digit, the printed nosso número and, through that, the barcode's free field, so a change
// there reaches all three. The cedente, its station code and the issuing mode are read from the
// owning boleto on every call. Both check digit calculations share the fpModulo member, which
// makes their order matter.
TALVEX_BANCO(cobSicred, TRUVeBancoSicredi, 748);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobSicred, 400, "02 03 06 07 09 10 12 13 14 15 17 19 20 23 24 27 28 29 30 32 33 34 35 78 79 80 81 82 83 84 85");
TALVEX_BANCO_OCORRENCIAS(cobSicred, 240, "02 03 06 07 08 09 10 12 13 14 17 19 20 23 24 25 26 27 28 30 36 51 52 78 79 80 81 82 83 84 85 91");
// clang-format on

QString talvex::bankslip::sicrediAscii(const QString& text) {
    // Accents go first so that an accented letter survives as its plain letter; whatever is still
    // outside 0x20 to 0x7e then becomes one space per character, which keeps the length.
    QString out = removeAccents(text);
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            c = QLatin1Char(' ');
    return out;
}

QString talvex::bankslip::sicrediUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

TRUVeBancoSicredi::TRUVeBancoSicredi(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // Static because the class keeps only a pointer to it; a local table would be gone once the
    // constructor returned. All instances share it.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {O::toRemessaCancelarInstrucaoProtesto, 19},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    fpRetornoDetalhe400 = &RetornoDetalhe400();
    fpTabelas400 = &tabelasRemessa400();
    fpTiposRegistroRetorno400 = QStringLiteral("18");
    Identificar({.numero = 748, .digito = 10, .nome = "Sicredi"});
    Identificar({.tamanhoNossoNumero = 5, .tamanhoAgencia = 4, .tamanhoConta = 5});
    Identificar({.tamanhoCarteira = 1, .codigosMora = "AB0123"});
    // Generation code 1 is absent from this accepted list.
    fpCodigosGeracaoAceitos = QStringLiteral("023456789");
    Identificar({.versaoArquivo = 81, .versaoLote = 40});
    fpOcorrenciasRetorno240 = &sicredi::tabelaOcorrencias(true);
    fpOcorrenciasRetorno = &sicredi::tabelaOcorrencias(false);
    // Its CNAB 400 return lists the first motive even blank or "00".
    fpPrimeiroMotivo400 = true;
    // Reads fpNome, so this has to stay after the identification calls above.
    fpLocalPagamento =
        QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do %1").arg(fpNome);
}

// A single ASCII letter anywhere makes the whole code "00"; otherwise the field is returned
// untouched, even when empty, and callers fit it to two digits.
QString TRUVeBancoSicredi::DefinePosto(const TRUVeCedente* ACedente) const {
    for (const QChar c : ACedente->AgenciaDigito)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return QStringLiteral("00");
    return ACedente->AgenciaDigito;
}

std::pair<QString, QString> TRUVeBancoSicredi::sicrediAnoESequencia(TRUVeTitulo* ATitulo) {
    const QString geracao = ATitulo->CodigoGeracao();
    const QString sequencia = ATitulo->NossoNumero().right(5);
    // Example: code "245" with number "00123" gives "24" and "500123". With any other issuing mode
    // or code length, the year comes from the document date instead: a 2024 title with code "2"
    // gives "24" and "200123".
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite && geracao.size() == 3) {
        // The three-character generation code of a title the bank numbers: the year and the byte.
        static const CnabRecordLayout bancoNumera(
            "Sicredi geração do banco", 3, {{"ano", 1, 2, CnabKind::Alpha}, {"byte", 3, 1, CnabKind::Alpha}});
        const CnabRecordReader g(bancoNumera, geracao);
        return {g.text("ano"), g.text("byte") + sequencia};
    }
    return {ATitulo->DataDocumento.toString(QStringLiteral("yy")), geracao + sequencia};
}

QString TRUVeBancoSicredi::sicrediNossoNumeroSemDigito(TRUVeTitulo* ATitulo) {
    const auto [ano, sequencia] = sicrediAnoESequencia(ATitulo);
    return ano + sequencia;
}

// Blank and exactly five zeros both count as unnumbered, but only when the bank issues the title.
bool TRUVeBancoSicredi::sicrediAindaSemNumero(TRUVeTitulo* ATitulo) {
    const QString nosso = ATitulo->NossoNumero().trimmed();
    return boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite &&
           (nosso.isEmpty() || nosso == QLatin1String("00000"));
}

QString TRUVeBancoSicredi::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    fpModulo.CalculoPadrao();
    // Agency, station, beneficiary and the unpunctuated number are joined in this order because
    // the weights depend on position.
    fpModulo.Documento = cedente->Agencia() + fitLeft(onlyDigits(DefinePosto(cedente)), 2) +
                         fitLeft(cedente->CodigoCedente, 5) + sicrediNossoNumeroSemDigito(RUVeTitulo);
    fpModulo.Calcular();
    const int digito = fpModulo.DigitoFinal();
    // A result above 9 does not fit the single position, so it is written as "0".
    return digito <= 9 ? QString::number(digito) : QStringLiteral("0");
}

// Yields for instance "24/200123-5", or an empty string while the bank has yet to number the
// title, so callers must accept an empty result.
QString TRUVeBancoSicredi::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    if (sicrediAindaSemNumero(RUVeTitulo))
        return QString();
    const auto [ano, sequencia] = sicrediAnoESequencia(RUVeTitulo);
    return ano + QLatin1Char('/') + sequencia + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

QString TRUVeBancoSicredi::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString modalidade = cedente->Modalidade.trimmed();
    // onlyDigits strips the slash and hyphen, so "24/200123-5" supplies nine digits. With
    // full-width parts the sum is 1+1+9+4+2+5+2 = 24, and the check digit completes 25. A blank
    // modality counts as "1".
    const QString campo = (modalidade.isEmpty() ? QStringLiteral("1") : modalidade.left(1)) +
                          QLatin1Char('1') + onlyDigits(MontarCampoNossoNumero(RUVeTitulo)) +
                          fitLeft(onlyDigits(cedente->Agencia()), 4) +
                          fitLeft(onlyDigits(DefinePosto(cedente)), 2) +
                          fitLeft(onlyDigits(cedente->CodigoCedente), 5) + QStringLiteral("10");
    // Set up only after campo is complete: building the nosso número runs its own calculation on
    // this same fpModulo and would overwrite these settings.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 9;
    fpModulo.Documento = campo;
    fpModulo.Calcular();
    return campo + QString::number(fpModulo.DigitoFinal());
}

QString TRUVeBancoSicredi::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // Without the bank's number the free field would be nine digits short and no reader would take it.
    if (sicrediAindaSemNumero(RUVeTitulo))
        throw ERUVeBoleto(
            QStringLiteral("O Sicredi ainda não numerou este título: o código de barras só pode "
                           "ser gerado depois que o banco informar o nosso número."));
    return TRUVeBancoClass::MontarCodigoBarras(RUVeTitulo);
}

QString TRUVeBancoSicredi::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return cedente->Agencia() + QLatin1Char('.') + fitLeft(onlyDigits(cedente->AgenciaDigito), 2) +
           QLatin1Char('.') + fitLeft(cedente->CodigoCedente, 5);
}

QString TRUVeBancoSicredi::CalcularNomeArquivoRemessa() {
    const TRUVeBoleto* comp = boleto();
    const QDir dir(comp->DirArqRemessa);
    // Only the file name part of a configured name is kept, so "sub/x.crm" still lands in
    // DirArqRemessa. This path skips the search for an unused name.
    if (!comp->NomeArqRemessa.isEmpty())
        return dir.filePath(QFileInfo(comp->NomeArqRemessa).fileName());
    const QDate hoje = comp->Now().date();
    // One character per month keeps the stem short: October, November and December become O, N and
    // D. Code 12345 on 17 October gives "12345O17".
    static const char meses[] = "123456789OND";
    const QString stem =
        dir.filePath(fitLeft(comp->Cedente()->CodigoCedente, 5).left(5) +
                     QLatin1Char(meses[hoje.month() - 1]) + fitLeft(QString::number(hoje.day()), 2));
    QString nome = stem + QStringLiteral(".crm");
    // The prefix shrinks as the counter grows, holding the extension at three characters up to
    // 999: .crm, .rm1 to .rm9, .m10 to .m99, then .100. Nothing is created here, so a second call
    // before the file is written returns the same name.
    for (int n = 1; QFileInfo::exists(nome); ++n) {
        const char* prefixo = n <= 9 ? ".rm" : n <= 99 ? ".m" : ".";
        nome = stem + QLatin1String(prefixo) + QString::number(n);
    }
    return nome;
}
