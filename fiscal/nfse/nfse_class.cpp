/*
 * Resets the invoice object and builds its public link. Construction goes through Clear, so a new
 * note and a cleared one agree on everything Clear touches. LinkNFSe fills the blanks of the
 * caller's parameter object from the note, picks one of two URL templates and replaces the markers
 * in it, with two local helpers shaping codes and taxpayer numbers. The date marker, which carries
 * its own format, is handled last.
 */
#include "fiscal/nfse/nfse_class.h"

#include "platform/base/format_settings.h"

#include <QUrl>

namespace talvex::nfse {

// The header's initialisers have already run when Clear assigns the same defaults again, so a
// default changed only there is overwritten here.
TNFSe::TNFSe() {
    Clear();
}

void TNFSe::Clear() {
    NomeArq.clear();
    NfseSubstituidora.clear();
    Numero.clear();
    CodigoVerificacao.clear();
    NfseSubstituida.clear();
    OutrasInformacoes.clear();
    InformacoesComplementares.clear();
    ModeloNFSe.clear();
    verAplic.clear();
    TomadorAusenteNoDocumento = false;
    // The text read and its flag go together, so a cleared note is not taken for a DPS read from
    // outside.
    dpsLido.clear();
    dpsDeFora = false;
    RpsSubstituido.Numero.clear();
    RpsSubstituido.Serie.clear();

    // Numero and Serie of the note's own RPS stay and only the type is reset, while the replaced
    // RPS loses all three.
    IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    RpsSubstituido.Tipo = TTipoRPS::trRPS;
    DataEmissao = QDateTime();
    Competencia = QDateTime();
    ValorCredito = 0;
    NfseCancelamento.DataHora = QDateTime();

    NaturezaOperacao = TnfseNaturezaOperacao::no1;
    RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    OptanteSimplesNacional = TnfseSimNao::snNao;
    OptanteMEISimei = TnfseSimNao::snNao;
    IncentivadorCultural = TnfseSimNao::snNao;
    StatusRps = TStatusRPS::srNormal;
    SituacaoNfse = TStatusNFSe::snNormal;
    TipoEmissao = TTipoEmissao::teNormalNFSe;
    EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
    Canhoto = TnfseCanhoto::tcNenhum;
    LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
    OptanteSN = TOptanteSN::osnNaoOptante;
    RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;

    Servico.ItemServico.Clear();
    Servico.Deducao.Clear();
    CondicaoPagamento.Parcelas.Clear();
    Quartos.Clear();
    email.Clear();
    Despesa.Clear();
    Genericos.Clear();
}

namespace {

// Tests ASCII ranges, so accented letters go out with the punctuation: "12.3-A" becomes "123A".
QString soAlfanumerico(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            out += c;
    }
    return out;
}

// Punctuation is stripped before the length is tested, so masked and bare input give the same
// result: 12345678901 becomes 123.456.789-01.
QString comMascara(const QString& doc) {
    const QString d = soAlfanumerico(doc);
    QString digitos;
    for (const QChar c : d)
        if (c.isDigit())
            digitos += c;
    if (d.size() == 11) {
        const QString n = digitos.rightJustified(11, QLatin1Char('0'));
        return QStringLiteral("%1.%2.%3-%4").arg(n.mid(0, 3), n.mid(3, 3), n.mid(6, 3), n.mid(9, 2));
    }
    if (d.size() == 14) {
        const QString n = digitos.rightJustified(14, QLatin1Char('0'));
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(n.mid(0, 2), n.mid(2, 3), n.mid(5, 3), n.mid(8, 4), n.mid(12, 2));
    }
    // Any other length, empty included, comes back as it was received.
    return doc;
}

} // namespace

// The filled fields are written back into P, so an object reused for a second note would still
// carry the first note's data. A null P gives an empty link.
QString TNFSe::LinkNFSe(TLinkNFSeParam* P) {
    if (!P)
        return {};
    const TFormatSettings& br = TFormatSettings::Brazil();
    if (P->CodVerificacao.isEmpty())
        P->CodVerificacao = CodigoVerificacao;
    if (P->NumNFSe.isEmpty())
        P->NumNFSe = Numero;
    if (P->ChaveAcesso.isEmpty())
        P->ChaveAcesso = ChaveAcesso;
    // The program's own decimal comma, whatever the machine's locale says.
    if (P->ValorServico.isEmpty())
        P->ValorServico = FloatToStr(Servico.Valores.ValorLiquidoNfse, br);
    if (P->CNPJ.isEmpty())
        P->CNPJ = Prestador.IdentificacaoPrestador.CpfCnpj;
    if (P->InscMun.isEmpty())
        P->InscMun = Prestador.IdentificacaoPrestador.InscricaoMunicipal;
    if (P->ID.isEmpty())
        P->ID = infNFSe.ID;

    QString link = P->Ambiente != 0 ? P->HomLinkURL : P->ProLinkURL;
    // Values that come from an answer go in percent-encoded, so that none adds a path level or a query.
    const auto cod = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // The closing percent sign belongs to the marker, so this line leaves %CodVerifSoAlfanum%
    // whole for the next one.
    link.replace(QStringLiteral("%CodVerif%"), cod(P->CodVerificacao));
    link.replace(QStringLiteral("%CodVerifSoAlfanum%"), soAlfanumerico(P->CodVerificacao));
    link.replace(QStringLiteral("%NumeroNFSe%"), cod(P->NumNFSe));
    link.replace(QStringLiteral("%ChaveAcesso%"), P->ChaveAcesso);
    link.replace(QStringLiteral("%ValorServico%"), P->ValorServico);
    link.replace(QStringLiteral("%Cnpj%"), cod(P->CNPJ));
    link.replace(QStringLiteral("%CnpjComMascara%"), comMascara(P->CNPJ));
    link.replace(QStringLiteral("%InscMunic%"), P->InscMun);
    // The town comes from the caller alone: "Belo Horizonte" goes in as "belohorizonte", and an
    // empty one just removes the marker.
    link.replace(QStringLiteral("%xMunicipio%"), soAlfanumerico(P->xMunicipio).toLower());
    link.replace(QStringLiteral("%ID%"), P->ID);

    const QString abre = QStringLiteral("%DataEmissao:");
    const qsizetype i = link.indexOf(abre);
    if (i >= 0) {
        const qsizetype fim = link.indexOf(QLatin1Char('%'), i + abre.size());
        if (fim >= 0) {
            const QString marcador = link.mid(i, fim - i + 1);
            // For %DataEmissao:YYYY-MM% at position 0, the prefix takes 13 characters and fim is
            // 20, so formato gets the 7 characters between them, while marcador keeps both percent
            // signs for the replacement.
            QString formato = link.mid(i + abre.size(), fim - i - abre.size());
            if (formato.isEmpty())
                formato = QStringLiteral("DD/MM/YYYY");
            // Slashes and colons stand for themselves, not for the separators of the format settings.
            TFormatSettings fs = br;
            fs.DateSeparator = QLatin1Char('/');
            fs.TimeSeparator = QLatin1Char(':');
            link.replace(marcador, FormatDateTime(formato, QDateTime(DataEmissao.date(), QTime(0, 0)), fs));
        }
    }
    return link;
}

} // namespace talvex::nfse
