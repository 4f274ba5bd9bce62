// The INI text form of the component: setup and titles, read and written by other programs.

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace talvex::bankslip::ini {
namespace {

// Section names used by the reading and the writing side. A changed name makes texts saved earlier
// lose that section without an error, because a section that is not found is skipped.
const QString kCedente = QStringLiteral("CEDENTE");
const QString kConta = QStringLiteral("CONTA");
const QString kBanco = QStringLiteral("BANCO");
const QString kArquivos = QStringLiteral("ARQUIVOS");
const QString kWebService = QStringLiteral("WEBSERVICE");
const QString kConsulta = QStringLiteral("ConsultaAPI");

// Reads and writes values in the fixed Brazilian forms, whatever the workstation's locale.
class Leitor {
public:
    // Keeps a reference only, so the INI object must outlive the reader; LerArqIni declares it
    // first for that reason.
    explicit Leitor(TCustomIniFile& ini) : m_ini(ini) {}

    bool existe(const QString& s) { return m_ini.SectionExists(s); }
    bool tem(const QString& s, const QString& k) { return m_ini.ValueExists(s, k); }
    QString texto(const QString& s, const QString& k, const QString& d) { return m_ini.ReadString(s, k, d); }
    int inteiro(const QString& s, const QString& k, int d) { return m_ini.ReadInteger(s, k, d); }
    // Any integer but 0 is true; anything else keeps the default.
    bool logico(const QString& s, const QString& k, bool d) {
        // The value is read as text so that an unreadable one can be told from 0: "2" gives true,
        // "0" gives false, and "true" or an empty value gives d.
        bool ok = false;
        const int v = m_ini.ReadString(s, k, QString()).trimmed().toInt(&ok);
        return ok ? v != 0 : d;
    }
    // "1.234,56" and "1234,56" as written here; "1234.56" as some programs write it.
    double numero(const QString& s, const QString& k, double d) {
        QString t = m_ini.ReadString(s, k, QString()).trimmed();
        if (t.isEmpty())
            return d;
        // The comma decides how dots are read. In "1.234,56" the dot is grouping and goes first,
        // then the comma becomes the decimal point: "1234.56". The other order would remove the
        // new decimal point as well and give 123456. Without a comma the text is parsed as it is,
        // so a dot is the decimal point.
        if (t.contains(QLatin1Char(',')))
            t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        // Text that is no number, such as "abc" or one with two commas, gives the default instead
        // of an exception.
        return ok ? v : d;
    }
    QDate data(const QString& s, const QString& k, const QDate& d) { return m_ini.ReadDate(s, k, d); }
    QDateTime dataHora(const QString& s, const QString& k, const QDateTime& d) {
        return m_ini.ReadDateTime(s, k, d);
    }
    // Ordinals outside the enumeration keep the default rather than making a value the type does not have.
    template <typename E> E ordinal(const QString& s, const QString& k, E d, int quantos) {
        // quantos is the number of members, so the accepted values are 0 to quantos - 1; with 11,
        // the value 10 is taken and 11 keeps d. Most calls pass the count as a plain number: when
        // an enumeration grows, its number must grow too, or the new last member is read as the
        // default.
        const int v = inteiro(s, k, int(d));
        return v >= 0 && v < quantos ? E(v) : d;
    }
    QStringList linhas(const QString& s, const QString& k) {
        const QString t = texto(s, k, QString());
        // Splitting an empty text would give a list with one empty line, and callers testing
        // isEmpty would take it for a value. The separator must stay the one Escritor::linhas
        // joins with.
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('|'));
    }
    QString segredo(const QString& s, const QString& k, const QString& d) {
        // An absent key returns the default as it is, since d is already plain text; only a value
        // found in the INI goes through UnprotectSetting.
        if (!tem(s, k))
            return d;
        // The binding is made of section and key and must be the same pair Escritor::segredo used.
        // Renaming either one needs a way to read the values already saved.
        return UnprotectSetting(texto(s, k, QString()), TProtectBinding::Ini(s, k));
    }

private:
    TCustomIniFile& m_ini;
};

class Escritor {
public:
    // Counterpart of Leitor: each form written here must stay readable there. It too keeps only a
    // reference to an INI object owned by the caller.
    explicit Escritor(TCustomIniFile& ini) : m_ini(ini) {}
    void texto(const QString& s, const QString& k, const QString& v) { m_ini.WriteString(s, k, v); }
    void inteiro(const QString& s, const QString& k, qint64 v) {
        m_ini.WriteString(s, k, QString::number(v));
    }
    void logico(const QString& s, const QString& k, bool v) {
        texto(s, k, v ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void numero(const QString& s, const QString& k, double v) {
        // The Brazilian settings write a decimal comma, 1234.56 as "1234,56", which Leitor::numero
        // recognises by the comma on any workstation.
        texto(s, k, FloatToStr(v, TFormatSettings::Brazil()));
    }
    void data(const QString& s, const QString& k, const QDate& v) {
        // An invalid date is written as an empty value, so the key is present in the result and
        // also replaces a date that came with the starting keys.
        texto(s, k, v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    void dataHora(const QString& s, const QString& k, const QDateTime& v) {
        // Without an AM/PM mark in the pattern, hh is the 24-hour clock: three in the afternoon is
        // written as 15.
        texto(s, k, v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    }
    template <typename E> void ordinal(const QString& s, const QString& k, E v) { inteiro(s, k, int(v)); }
    void linhas(const QString& s, const QString& k, const QStringList& v) {
        texto(s, k, v.join(QLatin1Char('|')));
    }
    void segredo(const QString& s, const QString& k, const QString& v) {
        // An empty secret is written as an empty value instead of a protected one, so a reader of
        // the text can see that none is set.
        texto(s, k, v.isEmpty() ? QString() : ProtectSetting(v, TProtectBinding::Ini(s, k)));
    }

private:
    TCustomIniFile& m_ini;
};

// "\xHH" escapes stand for the Windows-1252 character of that code.
QString semEscapes(const QString& texto) {
    // Exactly two hex digits belong to an escape, whatever follows: in "\xE9a" the code is E9 and
    // the "a" stays as text.
    static const QRegularExpression esc(QStringLiteral("\\\\x([0-9A-Fa-f]{2})"));
    QString r;
    // End of the last escape, counted in the original text. The positions of the matches refer to
    // that text too, so it is left unchanged and the result is built apart in r.
    qsizetype ultimo = 0;
    for (auto it = esc.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(ultimo, m.capturedStart() - ultimo);
        // The code becomes a single byte and is decoded from there: "S\xE3o" gives 0xE3, which is
        // "ã" in Windows-1252, and so "São".
        r += DecodeWin1252(QByteArray(1, char(m.captured(1).toInt(nullptr, 16))));
        ultimo = m.capturedEnd();
    }
    return r + texto.mid(ultimo);
}

// Tells a possible file name from text in another format, so that LerArqIni can answer with a
// message about the text instead of a missing file. It looks at the form only; whether the file
// exists is tested by the caller.
bool nomeDeArquivoValido(const QString& nome) {
    const QString t = nome.trimmed();
    if (t.isEmpty() || t.size() > 254)
        return false;
    // Both angle brackets together point to XML, and a text enclosed in braces or square brackets
    // points to JSON. A single bracket inside a name is accepted.
    if (t.contains(QLatin1Char('<')) && t.contains(QLatin1Char('>')))
        return false;
    if ((t.startsWith(QLatin1Char('{')) && t.endsWith(QLatin1Char('}'))) ||
        (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))))
        return false;
    return true;
}

// Most fields take their present value as default, so a section with a few keys changes just
// those. The exceptions are TipoInscricao and the two PIX keys, whose defaults are fixed: leaving
// them out resets the fields.
void lerCedente(Leitor& l, TRUVeBoleto& b) {
    TRUVeCedente& c = *b.Cedente();
    const QString& s = kCedente;
    const int pessoa = l.inteiro(s, QStringLiteral("TipoPessoa"), 1);
    // TipoPessoa is the fallback for TipoInscricao, and 1 the fallback for both. With neither key
    // the issuer becomes pJuridica, whatever was set before; TipoPessoa=0 alone gives pFisica.
    const int inscricao = l.inteiro(s, QStringLiteral("TipoInscricao"), pessoa);
    c.TipoInscricao = inscricao >= 1 ? TRUVePessoaCedente::pJuridica : TRUVePessoaCedente::pFisica;
    c.Nome = l.texto(s, QStringLiteral("Nome"), c.Nome);
    c.FantasiaCedente = l.texto(s, QStringLiteral("FantasiaCedente"), c.FantasiaCedente);
    // The key is tested first because the setter would otherwise be called with an empty text and
    // replace the number already held.
    if (l.tem(s, QStringLiteral("CNPJCPF")))
        c.SetCNPJCPF(l.texto(s, QStringLiteral("CNPJCPF"), QString()));
    c.Logradouro = l.texto(s, QStringLiteral("Logradouro"), c.Logradouro);
    c.Bairro = l.texto(s, QStringLiteral("Bairro"), c.Bairro);
    c.Cidade = l.texto(s, QStringLiteral("Cidade"), c.Cidade);
    c.CEP = l.texto(s, QStringLiteral("CEP"), c.CEP);
    c.Complemento = l.texto(s, QStringLiteral("Complemento"), c.Complemento);
    c.UF = l.texto(s, QStringLiteral("UF"), c.UF);
    c.Telefone = l.texto(s, QStringLiteral("Telefone"), c.Telefone);
    c.NumeroRes = l.texto(s, QStringLiteral("Numero"), c.NumeroRes);
    c.CodigoCedente = l.texto(s, QStringLiteral("CodigoCedente"), c.CodigoCedente);
    c.Modalidade = l.texto(s, QStringLiteral("MODALIDADE"), c.Modalidade);
    c.CodigoTransmissao = l.texto(s, QStringLiteral("CODTRANSMISSAO"), c.CodigoTransmissao);
    c.Convenio = l.texto(s, QStringLiteral("CONVENIO"), c.Convenio);
    c.CaracTitulo = l.ordinal(s, QStringLiteral("CaracTitulo"), c.CaracTitulo, 9);
    c.TipoCarteira = l.ordinal(s, QStringLiteral("TipoCarteira"), c.TipoCarteira, 3);
    // The key holds the type's code less one (0 traditional, 1 book-entry), as older texts have it.
    if (l.tem(s, QStringLiteral("TipoDocumento"))) {
        // 0 becomes 1 and 1 becomes 2; gravarConfiguracao subtracts the one again. The default of
        // -1 and other values fall outside the test and leave the type as it is.
        const int v = l.inteiro(s, QStringLiteral("TipoDocumento"), -1);
        if (v == 0 || v == 1)
            c.TipoDocumento = TRUVeTipoDocumento(v + 1);
    }
    c.DigitoVerificadorAgenciaConta =
        l.texto(s, QStringLiteral("DigitoVerificadorAgenciaConta"), c.DigitoVerificadorAgenciaConta);
    c.IdentDistribuicao = l.ordinal(s, QStringLiteral("IdentDistribuicao"), c.IdentDistribuicao, 2);
    c.Operacao = l.texto(s, QStringLiteral("Operacao"), c.Operacao);
    c.CodigoFlash = l.texto(s, QStringLiteral("CodigoFlash"), c.CodigoFlash);
    c.IntegradoraBoleto = l.ordinal(s, QStringLiteral("IntegradoraBoleto"), c.IntegradoraBoleto, 2);
    c.PIX().Chave = l.texto(s, QStringLiteral("PIX.Chave"), QString());
    c.PIX().TipoChavePIX = l.ordinal(s, QStringLiteral("PIX.TipoChavePIX"), TRUVePIXTipoChave::tchNenhuma, 6);
    // The layout belongs to the print component, so the key has an effect only when one is linked
    // before the text is read.
    if (b.RUVeBoletoFC())
        b.RUVeBoletoFC()->LayOut = l.ordinal(s, QStringLiteral("LAYOUTBOL"), b.RUVeBoletoFC()->LayOut, 11);
    // Both names of the issuer key are read; the writer writes the later one.
    c.ResponEmissao = l.ordinal(s, QStringLiteral("RespEmis"), c.ResponEmissao, 5);
    // Read second, with the result of RespEmis as its default: when both keys are valid
    // ResponEmissao wins, and when it is absent or out of range the value from RespEmis stays.
    c.ResponEmissao = l.ordinal(s, QStringLiteral("ResponEmissao"), c.ResponEmissao, 5);
}

// LerArqIni calls this after lerCedente, so a DigitoVerificadorAgenciaConta found here replaces
// the one from CEDENTE. The writer puts the key in this section only.
void lerConta(Leitor& l, TRUVeCedente& c) {
    const QString& s = kConta;
    if (l.tem(s, QStringLiteral("Conta")))
        c.SetConta(l.texto(s, QStringLiteral("Conta"), QString()));
    c.ContaDigito = l.texto(s, QStringLiteral("DigitoConta"), c.ContaDigito);
    if (l.tem(s, QStringLiteral("Agencia")))
        c.SetAgencia(l.texto(s, QStringLiteral("Agencia"), QString()));
    c.AgenciaDigito = l.texto(s, QStringLiteral("DigitoAgencia"), c.AgenciaDigito);
    c.DigitoVerificadorAgenciaConta =
        l.texto(s, QStringLiteral("DigitoVerificadorAgenciaConta"), c.DigitoVerificadorAgenciaConta);
}

// The component's own switches, read from the given section when the keys exist.
void lerChaves(Leitor& l, const QString& s, TRUVeBoleto& b) {
    // Each switch falls back to its present value, so reading two sections in turn adds them up:
    // the later one changes only the keys it has.
    if (l.tem(s, QStringLiteral("PrefixArqRemessa")))
        b.PrefixArqRemessa = l.texto(s, QStringLiteral("PrefixArqRemessa"), b.PrefixArqRemessa);
    b.Homologacao = l.logico(s, QStringLiteral("Homologacao"), b.Homologacao);
    b.ImprimirMensagemPadrao =
        l.logico(s, QStringLiteral("ImprimirMensagemPadrao"), b.ImprimirMensagemPadrao);
    b.LeCedenteRetorno = l.logico(s, QStringLiteral("LeCedenteRetorno"), b.LeCedenteRetorno);
    b.LerNossoNumeroCompleto =
        l.logico(s, QStringLiteral("LerNossoNumeroCompleto"), b.LerNossoNumeroCompleto);
    b.RemoveAcentosArqRemessa =
        l.logico(s, QStringLiteral("RemoveAcentosArqRemessa"), b.RemoveAcentosArqRemessa);
}

void bancoDefinido(TRUVeBoleto& b) {
    // The bank's name is the test, compared letter by letter, so the text here must stay equal to
    // the name the undefined bank carries.
    if (b.Banco()->Nome().trimmed() == QStringLiteral("Não definido"))
        throw ERUVeBoleto(QStringLiteral("Banco não definido ou não implementado no RUVeBoleto!"));
}

void lerBanco(Leitor& l, TRUVeBoleto& b) {
    const QString& s = kBanco;
    TRUVeBanco& banco = *b.Banco();
    // The key holds a code and not the width of the record: 0 is the 240 layout and another number
    // the 400 one. The absent key leaves the layout alone, which a default of 0 would not do.
    if (l.tem(s, QStringLiteral("CNAB")))
        b.LayoutRemessa = l.inteiro(s, QStringLiteral("CNAB"), 0) == 0 ? TRUVeLayoutRemessa::c240
                                                                       : TRUVeLayoutRemessa::c400;
    const int numero = l.inteiro(s, QStringLiteral("Numero"), 0);
    const int antigo = l.inteiro(s, QStringLiteral("TipoCobranca"), 0);
    // IndiceRUVe comes first, then the older key TipoCobranca, then the bank number. With
    // IndiceRUVe=0 and Numero=237 the type is found through GetTipoCobranca(237). An index of
    // TipoCobrancaCount or more sets nothing, even when Numero is present, and the current bank
    // stays.
    const int indice = l.inteiro(s, QStringLiteral("IndiceRUVe"), antigo);
    if (indice >= 1 && indice < TipoCobrancaCount)
        banco.SetTipoCobranca(TRUVeTipoCobranca(indice));
    else if (indice < 1 && numero > 0)
        banco.SetTipoCobranca(b.GetTipoCobranca(numero));
    bancoDefinido(b);

    // Only now: these belong to the class of the new type.
    const int correspondente = l.inteiro(s, QStringLiteral("NumeroCorrespondente"), 0);
    // Here and in the settings below, 0 or an empty text means that the key is absent or has
    // nothing to say, and the value of the bank class stays. The writer puts these keys out even
    // when they are 0 or empty, so reading its own text back does not wipe those defaults.
    if (correspondente > 0)
        banco.BancoClass()->SetNumeroCorrespondente(correspondente);
    const int versaoArquivo = l.inteiro(s, QStringLiteral("VersaoArquivo"), 0);
    if (versaoArquivo != 0)
        banco.SetLayoutVersaoArquivo(versaoArquivo);
    const int versaoLote = l.inteiro(s, QStringLiteral("VersaoLote"), 0);
    if (versaoLote > 0)
        banco.SetLayoutVersaoLote(versaoLote);
    const QString densidade = l.texto(s, QStringLiteral("DensidadeGravacao"), QString());
    if (!densidade.isEmpty())
        banco.SetDensidadeGravacao(densidade);
    const QString key = l.texto(s, QStringLiteral("KeySoftwareHouse"), QString());
    if (!key.isEmpty())
        b.KeySoftwareHouse = key;
    const QStringList orientacoes = l.linhas(s, QStringLiteral("OrientacoesBanco"));
    if (!orientacoes.isEmpty())
        banco.SetOrientacoesBanco(orientacoes);
    // Unlike its neighbours this setter is called in every case, with the present number as
    // default, so 0 decimals can be set from the text.
    banco.SetCasasDecimaisMoraJuros(
        l.inteiro(s, QStringLiteral("CasasDecimaisMoraJuros"), banco.CasasDecimaisMoraJuros()));
    const QString local = l.texto(s, QStringLiteral("LocalPagamento"), QString());
    if (!local.isEmpty())
        banco.SetLocalPagamento(local);
    banco.CIP = l.texto(s, QStringLiteral("CIP"), banco.CIP);
    lerChaves(l, s, b);
}

void lerArquivos(Leitor& l, TRUVeArquivos& a) {
    const QString& s = kArquivos;
    a.LogNivel = l.ordinal(s, QStringLiteral("LogNivel"), a.LogNivel, 5);
    a.PathGravarRegistro = l.texto(s, QStringLiteral("PathGravarRegistro"), a.PathGravarRegistro);
    a.NomeArquivoLog = l.texto(s, QStringLiteral("NomeArquivoLog"), a.NomeArquivoLog);
}

void lerWebService(Leitor& l, TRUVeBoleto& b) {
    const QString& s = kWebService;
    TRUVeCedenteWS& ws = b.Cedente()->CedenteWS();
    TRUVeWebService& w = b.Configuracoes().WebService;
    ws.SetClientID(l.texto(s, QStringLiteral("ClientID"), ws.ClientID()));
    // The present secret is the default, so a text without the key keeps it. ClientSecret, KeyUser
    // and Senha are the values that pass through segredo; they must be read with the section and
    // key they were written with.
    ws.SetClientSecret(l.segredo(s, QStringLiteral("ClientSecret"), ws.ClientSecret()));
    ws.SetKeyUser(l.segredo(s, QStringLiteral("KeyUser"), ws.KeyUser()));
    ws.IndicadorPix = l.logico(s, QStringLiteral("IndicadorPix"), ws.IndicadorPix);
    ws.SetScope(l.texto(s, QStringLiteral("Scope"), ws.Scope()));
    w.UseCertificateHTTP = l.logico(s, QStringLiteral("UseCertificateHTTP"), w.UseCertificateHTTP);
    w.Ambiente = l.ordinal(s, QStringLiteral("Ambiente"), w.Ambiente, 3);
    w.SetSSLHttpLib(l.ordinal(s, QStringLiteral("SSLHttpLib"), w.SSLHttpLib(), 5));
    w.SetSSLCryptLib(l.ordinal(s, QStringLiteral("SSLCryptLib"), w.SSLCryptLib(), 4));
    w.SetSSLXmlSignLib(l.ordinal(s, QStringLiteral("SSLXmlSignLib"), w.SSLXmlSignLib(), 5));
    w.SSLType = l.ordinal(s, QStringLiteral("SSLType"), w.SSLType, 8);
    w.VersaoDF = l.texto(s, QStringLiteral("VersaoDF"), w.VersaoDF);
    // Senha is held as UTF-8 bytes, while the INI holds text. The key is tested first so that a
    // text without it does not replace the password with an empty one.
    if (l.tem(s, QStringLiteral("Senha")))
        w.SetSenha(l.segredo(s, QStringLiteral("Senha"), QString()).toUtf8());
    if (l.tem(s, QStringLiteral("ArquivoCRT")))
        w.ArquivoCRT = l.texto(s, QStringLiteral("ArquivoCRT"), QString());
    if (l.tem(s, QStringLiteral("ArquivoKEY")))
        w.ArquivoKEY = l.texto(s, QStringLiteral("ArquivoKEY"), QString());
    if (l.tem(s, QStringLiteral("ArquivoPFX")))
        w.SetArquivoPFX(l.texto(s, QStringLiteral("ArquivoPFX"), QString()));
}

// Keeps the digits in their order and as text, so leading zeros survive: "01234-567" becomes
// "01234567". A text without digits gives an empty one.
QString digitos(const QString& t) {
    QString r;
    for (QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// Fills a title that lerTitulos has just created. Fields with a fixed default take it when the key
// is missing; those that name their own value as default keep what the new title was created with.
// Called on a title already filled, it would clear the first kind and keep the second.
void lerTitulo(Leitor& l, const QString& s, TRUVeTitulo& t) {
    // The component's clock, as every other date of its files.
    const QDateTime agora = t.RUVeBoleto()->Now();
    t.NumeroDocumento = l.texto(s, QStringLiteral("NumeroDocumento"), QString());
    t.Mensagem = l.linhas(s, QStringLiteral("Mensagem"));
    t.Detalhamento = l.linhas(s, QStringLiteral("Detalhamento"));
    t.Informativo = l.linhas(s, QStringLiteral("Informativo"));
    t.Aceite = l.ordinal(s, QStringLiteral("Aceite"), TRUVeAceiteTitulo::atNao, 2);
    t.Sacado().Pessoa = l.ordinal(s, QStringLiteral("Sacado.Pessoa"), TRUVePessoa::pOutras, 4);
    t.OcorrenciaOriginal.Tipo = l.ordinal(s, QStringLiteral("OcorrenciaOriginal.TipoOcorrencia"),
                                          TRUVeTipoOcorrencia(0), TipoOcorrenciaCount);
    // Both kinds of day count are set before the numbers of days further down, and running days
    // are the default.
    t.SetTipoDiasProtesto(
        l.ordinal(s, QStringLiteral("TipoDiasProtesto"), TRUVeTipoDiasIntrucao::diCorridos, 2));
    t.SetTipoDiasNegativacao(
        l.ordinal(s, QStringLiteral("TipoDiasNegativacao"), TRUVeTipoDiasIntrucao::diCorridos, 2));
    t.OrgaoNegativador = l.texto(s, QStringLiteral("OrgaoNegativador"), QString());
    t.TipoImpressao =
        l.ordinal(s, QStringLiteral("TipoImpressao"), talvex::bankslip::TRUVeTipoImpressao::tipNormal, 2);
    t.TipoDesconto = l.ordinal(s, QStringLiteral("TipoDesconto"), TRUVeTipoDesconto(0), 8);
    t.TipoDesconto2 = l.ordinal(s, QStringLiteral("TipoDesconto2"), TRUVeTipoDesconto(0), 8);
    t.TipoDesconto3 = l.ordinal(s, QStringLiteral("TipoDesconto3"), TRUVeTipoDesconto(0), 8);
    t.CodigoDesconto = l.ordinal(s, QStringLiteral("CodigoDesconto"), TRUVeCodigoDesconto(0), 3);
    t.CarteiraEnvio = l.ordinal(s, QStringLiteral("CarteiraEnvio"), TRUVeCarteiraEnvio(0), 3);
    t.MultaValorFixo = l.logico(s, QStringLiteral("MultaValorFixo"), false);
    t.CodigoNegativacao =
        l.ordinal(s, QStringLiteral("CodigoNegativacao"), TRUVeCodigoNegativacao::cnNaoProtestar, 8);
    // A title without dates falls due, and is dated, today. The clock is read once for the title,
    // so the defaults of Vencimento, DataDocumento and DataProcessamento cannot fall on two sides
    // of midnight.
    t.SetVencimento(l.data(s, QStringLiteral("Vencimento"), agora.date()));
    t.DataDocumento = l.data(s, QStringLiteral("DataDocumento"), agora.date());
    t.DataProcessamento = l.dataHora(s, QStringLiteral("DataProcessamento"), agora);
    t.DataAbatimento = l.data(s, QStringLiteral("DataAbatimento"), QDate());
    t.DataDesconto = l.data(s, QStringLiteral("DataDesconto"), QDate());
    t.DataDesconto2 = l.data(s, QStringLiteral("DataDesconto2"), QDate());
    t.DataDesconto3 = l.data(s, QStringLiteral("DataDesconto3"), QDate());
    t.DataMoraJuros = l.data(s, QStringLiteral("DataMoraJuros"), QDate());
    t.DataMulta = l.data(s, QStringLiteral("DataMulta"), QDate());
    t.SetDiasDeProtesto(l.inteiro(s, QStringLiteral("DiasDeProtesto"), 0));
    // The number of days has priority over the date: with DiasDeProtesto=5 a DataProtesto in the
    // same section is not looked at. The test asks the title and not the text, so the value its
    // setter kept decides. DiasDeNegativacao and DataNegativacao follow the same rule.
    if (t.DiasDeProtesto() == 0)
        t.SetDataProtesto(l.data(s, QStringLiteral("DataProtesto"), QDate()));
    t.SetDiasDeNegativacao(l.inteiro(s, QStringLiteral("DiasDeNegativacao"), 0));
    if (t.DiasDeNegativacao() == 0)
        t.SetDataNegativacao(l.data(s, QStringLiteral("DataNegativacao"), QDate()));
    t.DataBaixa = l.data(s, QStringLiteral("DataBaixa"), QDate());
    t.DataLimitePagto = l.data(s, QStringLiteral("DataLimitePagto"), QDate());
    const QString local = l.texto(s, QStringLiteral("LocalPagamento"), QString());
    // A blank text leaves the place of payment the title already has.
    if (!local.trimmed().isEmpty())
        t.LocalPagamento = local;
    t.EspecieDoc = l.texto(s, QStringLiteral("Especie"), t.EspecieDoc);
    t.SetCarteira(l.texto(s, QStringLiteral("Carteira"), QString()).trimmed());
    t.SetNossoNumero(l.texto(s, QStringLiteral("NossoNumero"), QString()));
    t.NossoNumeroCorrespondente = l.texto(s, QStringLiteral("NossoNumeroCorrespondente"), QString());
    t.SetValorDocumento(l.numero(s, QStringLiteral("ValorDocumento"), t.ValorDocumento()));
    TRUVeSacado& p = t.Sacado();
    p.NomeSacado = l.texto(s, QStringLiteral("Sacado.NomeSacado"), QString());
    p.Logradouro = l.texto(s, QStringLiteral("Sacado.Logradouro"), QString());
    p.Numero = l.texto(s, QStringLiteral("Sacado.Numero"), QString());
    p.Bairro = l.texto(s, QStringLiteral("Sacado.Bairro"), QString());
    p.Complemento = l.texto(s, QStringLiteral("Sacado.Complemento"), QString());
    p.Cidade = l.texto(s, QStringLiteral("Sacado.Cidade"), QString());
    p.UF = l.texto(s, QStringLiteral("Sacado.UF"), QString());
    // The payer's document and postal code lose their punctuation here, so they may come formatted
    // or as bare digits.
    p.CNPJCPF = digitos(l.texto(s, QStringLiteral("Sacado.CNPJCPF"), QString()));
    p.CEP = digitos(l.texto(s, QStringLiteral("Sacado.CEP"), QString()));
    p.Email = l.texto(s, QStringLiteral("Sacado.Email"), p.Email);
    t.EspecieMod = l.texto(s, QStringLiteral("EspecieMod"), t.EspecieMod);
    t.Instrucao1 = l.texto(s, QStringLiteral("Instrucao1"), t.Instrucao1);
    t.Instrucao2 = l.texto(s, QStringLiteral("Instrucao2"), t.Instrucao2);
    t.Instrucao3 = l.texto(s, QStringLiteral("Instrucao3"), t.Instrucao3);
    t.SetTotalParcelas(l.inteiro(s, QStringLiteral("TotalParcelas"), t.TotalParcelas()));
    t.SetParcela(l.inteiro(s, QStringLiteral("Parcela"), t.Parcela()));
    // Reads an amount for the Currency fields: the present value goes out as a double to serve as
    // default, and the result is turned back into Currency. An absent or unreadable key therefore
    // keeps the amount.
    const auto quatro = [&](const char* k, const Currency& atual) {
        return Currency(l.numero(s, QString::fromLatin1(k), atual.toDouble()));
    };
    t.ValorAbatimento = quatro("ValorAbatimento", t.ValorAbatimento);
    t.ValorDesconto = quatro("ValorDesconto", t.ValorDesconto);
    t.ValorDesconto2 = quatro("ValorDesconto2", t.ValorDesconto2);
    t.ValorDesconto3 = quatro("ValorDesconto3", t.ValorDesconto3);
    t.ValorIOF = quatro("ValorIOF", t.ValorIOF);
    t.ValorOutrasDespesas = quatro("ValorOutrasDespesas", t.ValorOutrasDespesas);
    t.ValorMoraJuros = l.numero(s, QStringLiteral("ValorMoraJuros"), t.ValorMoraJuros);
    t.PercentualMulta = l.numero(s, QStringLiteral("PercentualMulta"), t.PercentualMulta);
    t.SeuNumero = l.texto(s, QStringLiteral("SeuNumero"), t.SeuNumero);
    // Needs ValorMoraJuros, read a few lines above. With interest of 0,50 and CodigoMora=0 the
    // code becomes "1", because "0" would contradict the amount; without interest the "0" stays. A
    // missing key counts as "1".
    QString mora = l.texto(s, QStringLiteral("CodigoMora"), QStringLiteral("1"));
    if (t.ValorMoraJuros > 0 && mora == QStringLiteral("0"))
        mora = QStringLiteral("1");
    t.SetCodigoMora(mora);
    t.CodigoMulta = l.ordinal(s, QStringLiteral("CodigoMulta"), TRUVeCodigoMulta(0), 3);
    t.CodigoMoraJuros = l.ordinal(s, QStringLiteral("CodigoMoraJuros"), TRUVeCodigoJuros::cjIsento, 5);
    t.SetCodigoGeracao(l.texto(s, QStringLiteral("CodigoGeracao"), QStringLiteral("2")));
    t.Competencia = l.texto(s, QStringLiteral("Competencia"), t.Competencia);
    t.ArquivoLogoEmp = l.texto(s, QStringLiteral("ArquivoLogoEmp"), t.ArquivoLogoEmp);
    t.Verso = l.logico(s, QStringLiteral("Verso"), false);
    TRUVeSacadoAvalista& a = p.SacadoAvalista;
    // The guarantor's keys sit in the title's own section under this prefix, so a.Nome... values
    // are read as Sacado.SacadoAvalista.NomeAvalista and so on. Their defaults are empty, with
    // pOutras for the kind of person.
    const QString av = QStringLiteral("Sacado.SacadoAvalista.");
    a.Pessoa = l.ordinal(s, av + QStringLiteral("Pessoa"), TRUVePessoa::pOutras, 4);
    a.NomeAvalista = l.texto(s, av + QStringLiteral("NomeAvalista"), QString());
    a.CNPJCPF = l.texto(s, av + QStringLiteral("CNPJCPF"), QString());
    a.Logradouro = l.texto(s, av + QStringLiteral("Logradouro"), QString());
    a.Numero = l.texto(s, av + QStringLiteral("Numero"), QString());
    a.Complemento = l.texto(s, av + QStringLiteral("Complemento"), QString());
    a.Bairro = l.texto(s, av + QStringLiteral("Bairro"), QString());
    a.Cidade = l.texto(s, av + QStringLiteral("Cidade"), QString());
    a.UF = l.texto(s, av + QStringLiteral("UF"), QString());
    a.CEP = l.texto(s, av + QStringLiteral("CEP"), QString());
    a.Email = l.texto(s, av + QStringLiteral("Email"), QString());
    a.Fone = l.texto(s, av + QStringLiteral("Fone"), QString());
    a.InscricaoNr = l.texto(s, av + QStringLiteral("InscricaoNr"), QString());
    t.QrCode()->emv = l.texto(s, QStringLiteral("QrCode.emv"), QString());
    t.QrCode()->url = l.texto(s, QStringLiteral("QrCode.url"), QString());
    t.QrCode()->txId = l.texto(s, QStringLiteral("QrCode.txId"), QString());
    t.TipoPagamento =
        l.ordinal(s, QStringLiteral("TipoPagamento"), TTipo_Pagamento::tpNao_Aceita_Valor_Divergente, 4);
    t.QtdePagamentoParcial = l.inteiro(s, QStringLiteral("QtdePagamentoParcial"), 0);
    t.QtdeParcelas = l.inteiro(s, QStringLiteral("QtdeParcelas"), 0);
    t.ValorMinPagamento = quatro("ValorMinPagamento", t.ValorMinPagamento);
    t.ValorMaxPagamento = quatro("ValorMaxPagamento", t.ValorMaxPagamento);
    t.PercentualMinPagamento = quatro("PercentualMinPagamento", t.PercentualMinPagamento);
    t.PercentualMaxPagamento = quatro("PercentualMaxPagamento", t.PercentualMaxPagamento);
}

// Adds an invoice to the title on every call, so the caller has to make sure first that the
// section holds one.
void lerNFe(Leitor& l, const QString& s, TRUVeTitulo& t) {
    TRUVeDadosNFe& n = *t.CriarNFeNaLista();
    n.ChaveNFe = l.texto(s, QStringLiteral("ChaveNFe"), QString());
    n.NumNFe = l.texto(s, QStringLiteral("NumNFe"), QString());
    n.ValorNFe = l.numero(s, QStringLiteral("ValorNFe"), 0);
    n.EmissaoNFe = l.data(s, QStringLiteral("EmissaoNFe"), QDate());
}

// n is the number of the title, which ties the sections together: the invoices of Titulo2 are in
// NFe2, or in NFe2-1, NFe2-2 and so on.
void lerNFes(Leitor& l, int n, TRUVeTitulo& t) {
    const QString unica = QStringLiteral("NFe%1").arg(n);
    if (!l.existe(unica) && !l.existe(unica + QStringLiteral("-1")))
        return;
    // The section without a suffix stands for a single invoice. When it has a key of its own, the
    // numbered sections of the same title are not read.
    if (!l.texto(unica, QStringLiteral("ChaveNFe"), QString()).isEmpty()) {
        lerNFe(l, unica, t);
        return;
    }
    for (int i = 1;; ++i) {
        const QString s = unica + QStringLiteral("-%1").arg(i);
        // The end of the list is the first section without ChaveNFe; a section that does not exist
        // gives an empty text and stops the loop too. With NFe1-1, NFe1-2 and NFe1-4, the last is
        // not reached.
        if (l.texto(s, QStringLiteral("ChaveNFe"), QString()).trimmed().isEmpty())
            return;
        lerNFe(l, s, t);
    }
}

// Adds the titles of the text to the list, which is not emptied first. The result tells whether at
// least one was read.
bool lerTitulos(Leitor& l, TRUVeBoleto& b) {
    const QString um = QStringLiteral("Titulo1"), semNumero = QStringLiteral("Titulo");
    if (!l.existe(um) && !l.existe(semNumero))
        return false;
    // Comes before the first title is created, so a text with titles but no known bank adds
    // nothing to the list. LerArqIni reads BANCO earlier, so a bank named in the same text counts.
    bancoDefinido(b);
    bool lido = false;
    for (int n = 1;; ++n) {
        QString s = QStringLiteral("Titulo%1").arg(n);
        // The first title may stand in a section without a number. It is used only when Titulo1
        // lacks NumeroDocumento, and the count goes on with Titulo2.
        if (n == 1 && !l.tem(s, QStringLiteral("NumeroDocumento")))
            s = semNumero;
        // The presence of the key marks a title, even when its value is empty. The first gap ends
        // the reading: with Titulo1, Titulo2 and Titulo4, two titles are read.
        if (!l.tem(s, QStringLiteral("NumeroDocumento")))
            break;
        TRUVeTitulo& t = *b.CriarTituloNaLista();
        lerTitulo(l, s, t);
        lerNFes(l, n, t);
        lido = true;
    }
    return lido;
}

// Gives a null date for text that is no date in the Brazilian form, so a bad filter date raises no
// exception here.
QDate dataDoFiltro(const QString& texto) {
    QDate d;
    return TryStrToDate(texto, d, TFormatSettings::Brazil()) ? d : QDate();
}

void periodo(Leitor& l, const QString& inicio, const QString& fim, TRUVeDataPeriodo& p) {
    // The text of the start serves as default for the end. A period with
    // DataInicioRegistro=01/03/2024 and no DataFinalRegistro covers that single day.
    const QString i = l.texto(kConsulta, inicio, QStringLiteral("0"));
    p.DataInicio = dataDoFiltro(i);
    p.DataFinal = dataDoFiltro(l.texto(kConsulta, fim, i));
}

// Reads through the text so that a value such as "abc" counts as 0, the same as a missing key.
int inteiroDoTexto(Leitor& l, const QString& k) {
    bool ok = false;
    const int v = l.texto(kConsulta, k, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? v : 0;
}

void lerConsulta(Leitor& l, TRUVeBoleto& b) {
    const QString& s = kConsulta;
    TRUVeBoletoWSFiltroConsulta& f = b.Configuracoes().WebService.Filtro;
    // The filter lives in the settings and keeps its values between readings, so it is emptied
    // first. When one of the checks below throws, the earlier filter is already gone.
    f.Clear();
    const int situacao = inteiroDoTexto(l, QStringLiteral("IndicadorSituacaoBoleto"));
    // Codes outside 0 to 3 become isbNenhum, so a number the enumeration does not have never
    // reaches the filter.
    f.indicadorSituacao = situacao >= 0 && situacao < 4 ? TRUVeIndicadorSituacaoBoleto(situacao)
                                                        : TRUVeIndicadorSituacaoBoleto::isbNenhum;
    // Takes no argument and so works on what the component holds: the situation has to be stored
    // before this call. The remaining fields of the filter are filled after it.
    b.NaoPermiteFiltroWSNenhum();
    const int vencido = inteiroDoTexto(l, QStringLiteral("boletoVencido"));
    f.boletoVencido = vencido >= 0 && vencido < 3 ? TRUVeIndicadorBoletoVencido(vencido)
                                                  : TRUVeIndicadorBoletoVencido::ibvNenhum;
    // "0" is both the default and the written sign for no date, so a missing key and a key with 0
    // count the same.
    const auto semData = [&](const char* k) {
        return l.texto(s, QString::fromLatin1(k), QStringLiteral("0")) == QStringLiteral("0");
    };
    // One start date is enough. The end dates are not considered, so a text that has only
    // DataFinalMovimento is refused.
    if (semData("DataInicioMovimento") && semData("DataInicioVencimento") && semData("DataInicioRegistro"))
        throw ERUVeBoleto(QStringLiteral("Nenhuma Data Definida para Consulta!"));
    periodo(l, QStringLiteral("DataInicioMovimento"), QStringLiteral("DataFinalMovimento"),
            *f.dataMovimento());
    periodo(l, QStringLiteral("DataInicioVencimento"), QStringLiteral("DataFinalVencimento"),
            *f.dataVencimento());
    periodo(l, QStringLiteral("DataInicioRegistro"), QStringLiteral("DataFinalRegistro"), *f.dataRegistro());
    f.cnpjCpfPagador = l.texto(s, QStringLiteral("cnpjCpfPagador"), QString());
    f.contaCaucao = l.inteiro(s, QStringLiteral("ContaCaucao"), 0);
    f.codigoEstadoTituloCobranca = l.inteiro(s, QStringLiteral("CodigoEstadoTituloCobranca"), 0);
    f.modalidadeCobranca = l.inteiro(s, QStringLiteral("ModalidadeCobranca"), 0);
    f.carteira = l.inteiro(s, QStringLiteral("Carteira"), 0);
    f.carteiraVariacao = l.inteiro(s, QStringLiteral("CarteiraVariacao"), 0);
    f.indiceContinuidade = l.inteiro(s, QStringLiteral("IndiceContinuidade"), 0);
    f.NumeroProtocolo = l.inteiro(s, QStringLiteral("NumeroProtocolo"), 0);
    f.Identificador = l.texto(s, QStringLiteral("Identificador"), QString());
}

// Writes the setup under the names the reading side looks for. Values are written even when empty
// or 0, so they also replace the keys that came from a starting file.
void gravarConfiguracao(Escritor& e, TRUVeBoleto& b) {
    TRUVeCedente& c = *b.Cedente();
    const QString& s = kCedente;
    e.inteiro(s, QStringLiteral("TipoInscricao"), int(c.TipoInscricao));
    e.texto(s, QStringLiteral("Nome"), c.Nome);
    e.texto(s, QStringLiteral("FantasiaCedente"), c.FantasiaCedente);
    e.texto(s, QStringLiteral("CNPJCPF"), c.CNPJCPF());
    e.texto(s, QStringLiteral("Logradouro"), c.Logradouro);
    e.texto(s, QStringLiteral("Bairro"), c.Bairro);
    e.texto(s, QStringLiteral("Cidade"), c.Cidade);
    e.texto(s, QStringLiteral("CEP"), c.CEP);
    e.texto(s, QStringLiteral("Complemento"), c.Complemento);
    e.texto(s, QStringLiteral("UF"), c.UF);
    e.texto(s, QStringLiteral("Telefone"), c.Telefone);
    e.texto(s, QStringLiteral("Numero"), c.NumeroRes);
    e.texto(s, QStringLiteral("CodigoCedente"), c.CodigoCedente);
    e.texto(s, QStringLiteral("MODALIDADE"), c.Modalidade);
    e.texto(s, QStringLiteral("CODTRANSMISSAO"), c.CodigoTransmissao);
    e.texto(s, QStringLiteral("CONVENIO"), c.Convenio);
    e.ordinal(s, QStringLiteral("CaracTitulo"), c.CaracTitulo);
    e.ordinal(s, QStringLiteral("TipoCarteira"), c.TipoCarteira);
    // One less than the type's code, the form lerCedente adds one to: 2 is written as 1.
    e.inteiro(s, QStringLiteral("TipoDocumento"), int(c.TipoDocumento) - 1);
    e.ordinal(s, QStringLiteral("IdentDistribuicao"), c.IdentDistribuicao);
    e.texto(s, QStringLiteral("Operacao"), c.Operacao);
    e.texto(s, QStringLiteral("CodigoFlash"), c.CodigoFlash);
    e.ordinal(s, QStringLiteral("IntegradoraBoleto"), c.IntegradoraBoleto);
    e.texto(s, QStringLiteral("PIX.Chave"), c.PIX().Chave);
    e.ordinal(s, QStringLiteral("PIX.TipoChavePIX"), c.PIX().TipoChavePIX);
    e.ordinal(s, QStringLiteral("ResponEmissao"), c.ResponEmissao);

    e.texto(kConta, QStringLiteral("Conta"), c.Conta());
    e.texto(kConta, QStringLiteral("DigitoConta"), c.ContaDigito);
    e.texto(kConta, QStringLiteral("Agencia"), c.Agencia());
    e.texto(kConta, QStringLiteral("DigitoAgencia"), c.AgenciaDigito);
    e.texto(kConta, QStringLiteral("DigitoVerificadorAgenciaConta"), c.DigitoVerificadorAgenciaConta);

    TRUVeBanco& banco = *b.Banco();
    // Both forms of the bank are written. When read back, IndiceRUVe decides if it is 1 or more,
    // and Numero serves programs or texts that know only the bank number.
    e.inteiro(kBanco, QStringLiteral("Numero"), banco.Numero());
    e.ordinal(kBanco, QStringLiteral("IndiceRUVe"), banco.TipoCobranca());
    // Must mirror the reading in lerBanco, where 0 is c240 and 1 is c400; the ordinal of the type
    // is not used, so its order may change.
    e.inteiro(kBanco, QStringLiteral("CNAB"), b.LayoutRemessa == TRUVeLayoutRemessa::c240 ? 0 : 1);
    e.inteiro(kBanco, QStringLiteral("NumeroCorrespondente"), banco.NumeroCorrespondente());
    e.inteiro(kBanco, QStringLiteral("VersaoArquivo"), banco.LayoutVersaoArquivo());
    e.inteiro(kBanco, QStringLiteral("VersaoLote"), banco.LayoutVersaoLote());
    e.texto(kBanco, QStringLiteral("LocalPagamento"), banco.LocalPagamento());
    e.linhas(kBanco, QStringLiteral("OrientacoesBanco"), banco.OrientacoesBanco());
    e.inteiro(kBanco, QStringLiteral("CasasDecimaisMoraJuros"), banco.CasasDecimaisMoraJuros());
    e.texto(kBanco, QStringLiteral("DensidadeGravacao"), banco.DensidadeGravacao());
    e.texto(kBanco, QStringLiteral("CIP"), banco.CIP);
    // The switches go into the bank's section, where lerBanco picks them up without a BoletoConfig
    // section.
    e.texto(kBanco, QStringLiteral("PrefixArqRemessa"), b.PrefixArqRemessa);
    e.logico(kBanco, QStringLiteral("Homologacao"), b.Homologacao);
    e.logico(kBanco, QStringLiteral("ImprimirMensagemPadrao"), b.ImprimirMensagemPadrao);
    e.logico(kBanco, QStringLiteral("LeCedenteRetorno"), b.LeCedenteRetorno);
    e.logico(kBanco, QStringLiteral("LerNossoNumeroCompleto"), b.LerNossoNumeroCompleto);
    e.logico(kBanco, QStringLiteral("RemoveAcentosArqRemessa"), b.RemoveAcentosArqRemessa);
    e.inteiro(kBanco, QStringLiteral("NumeroArquivo"), b.NumeroArquivo);
    e.texto(kBanco, QStringLiteral("NomeArqRetorno"), b.NomeArqRetorno);

    const TRUVeArquivos& a = b.Configuracoes().Arquivos;
    e.ordinal(kArquivos, QStringLiteral("LogNivel"), a.LogNivel);
    e.texto(kArquivos, QStringLiteral("PathGravarRegistro"), a.PathGravarRegistro);
    e.texto(kArquivos, QStringLiteral("NomeArquivoLog"), a.NomeArquivoLog);

    TRUVeCedenteWS& ws = c.CedenteWS();
    TRUVeWebService& w = b.Configuracoes().WebService;
    e.texto(kWebService, QStringLiteral("ClientID"), ws.ClientID());
    // Secrets pass through segredo, which binds them to this section and key; writing them with
    // texto would put them in the INI as plain text.
    e.segredo(kWebService, QStringLiteral("ClientSecret"), ws.ClientSecret());
    e.segredo(kWebService, QStringLiteral("KeyUser"), ws.KeyUser());
    e.logico(kWebService, QStringLiteral("IndicadorPix"), ws.IndicadorPix);
    e.texto(kWebService, QStringLiteral("Scope"), ws.Scope());
    e.ordinal(kWebService, QStringLiteral("Ambiente"), w.Ambiente);
    e.ordinal(kWebService, QStringLiteral("SSLHttpLib"), w.SSLHttpLib());
    e.ordinal(kWebService, QStringLiteral("SSLCryptLib"), w.SSLCryptLib());
    e.ordinal(kWebService, QStringLiteral("SSLXmlSignLib"), w.SSLXmlSignLib());
    e.ordinal(kWebService, QStringLiteral("SSLType"), w.SSLType);
    // The password is turned from its UTF-8 bytes into text before it is protected, the reverse of
    // the step in lerWebService.
    e.segredo(kWebService, QStringLiteral("Senha"), QString::fromUtf8(w.Senha()));
    e.texto(kWebService, QStringLiteral("ArquivoCRT"), w.ArquivoCRT);
    e.texto(kWebService, QStringLiteral("ArquivoKEY"), w.ArquivoKEY);
    e.texto(kWebService, QStringLiteral("ArquivoPFX"), w.ArquivoPFX());
}

// Writes one title into the section s, including what came from the bank, such as the credit date,
// the amount received and the reasons for rejection. Dates that are not set appear as empty
// values.
void gravarTitulo(Escritor& e, const QString& s, TRUVeTitulo& t) {
    e.texto(s, QStringLiteral("Sacado.Nome"), t.Sacado().NomeSacado);
    e.texto(s, QStringLiteral("Sacado.CNPJCPF"), t.Sacado().CNPJCPF);
    e.data(s, QStringLiteral("Vencimento"), t.Vencimento());
    e.data(s, QStringLiteral("DataRegistro"), t.DataRegistro);
    e.data(s, QStringLiteral("DataDocumento"), t.DataDocumento);
    e.dataHora(s, QStringLiteral("DataProcessamento"), t.DataProcessamento);
    e.data(s, QStringLiteral("DataOcorrencia"), t.DataOcorrencia);
    e.data(s, QStringLiteral("DataCredito"), t.DataCredito);
    e.data(s, QStringLiteral("DataBaixa"), t.DataBaixa);
    e.data(s, QStringLiteral("DataMoraJuros"), t.DataMoraJuros);
    e.texto(s, QStringLiteral("NumeroDocumento"), t.NumeroDocumento);
    e.texto(s, QStringLiteral("NossoNumero"), t.NossoNumero());
    e.texto(s, QStringLiteral("NossoNumeroCorrespondente"), t.NossoNumeroCorrespondente);
    e.texto(s, QStringLiteral("Carteira"), t.Carteira());
    e.texto(s, QStringLiteral("SeuNumero"), t.SeuNumero);
    e.numero(s, QStringLiteral("ValorDocumento"), t.ValorDocumento());
    e.numero(s, QStringLiteral("ValorDespesaCobranca"), t.ValorDespesaCobranca);
    e.numero(s, QStringLiteral("ValorAbatimento"), t.ValorAbatimento);
    e.numero(s, QStringLiteral("ValorDesconto"), t.ValorDesconto);
    e.numero(s, QStringLiteral("ValorMoraJuros"), t.ValorMoraJuros);
    e.numero(s, QStringLiteral("ValorIOF"), t.ValorIOF);
    e.numero(s, QStringLiteral("ValorOutrasDespesas"), t.ValorOutrasDespesas);
    e.numero(s, QStringLiteral("ValorOutrosCreditos"), t.ValorOutrosCreditos);
    e.numero(s, QStringLiteral("ValorRecebido"), t.ValorRecebido);
    e.texto(s, QStringLiteral("EMV"), t.QrCode()->emv);
    // The occurrence is written as the text from tipoOcorrenciaName and not as its ordinal, so a
    // program reading it does not depend on the order of the enumeration.
    e.texto(s, QStringLiteral("CodTipoOcorrencia"), tipoOcorrenciaName(t.OcorrenciaOriginal.Tipo));
    e.texto(s, QStringLiteral("DescricaoTipoOcorrencia"), t.OcorrenciaOriginal.Descricao());
    // The keys count from 1 while the list counts from 0: the first reason is MotivoRejeicao1. A
    // title without reasons gets no such key.
    for (int i = 0; i < t.DescricaoMotivoRejeicaoComando.size(); ++i)
        e.texto(s, QStringLiteral("MotivoRejeicao%1").arg(i + 1), t.DescricaoMotivoRejeicaoComando.at(i));
}

} // namespace
} // namespace talvex::bankslip::ini

using namespace talvex::bankslip::ini;

// Applies an INI text, or the file of that name, to the component. Sections are applied one by one
// as they are read; when a later one throws, what was read before stays. The result is false when
// none of the sections that count was found.
bool TRUVeBoleto::LerArqIni(const QString& AIniBoletos) {
    TMemIniFile ini;
    // All three characters together mark INI content, since a text with a section and a key has
    // them; anything else is taken for a file name.
    if (AIniBoletos.contains(QLatin1Char('[')) && AIniBoletos.contains(QLatin1Char(']')) &&
        AIniBoletos.contains(QLatin1Char('='))) {
        // Escapes are decoded before the split, so an escaped line break also starts a new line.
        // In the pattern the pair \r\n comes first, because otherwise a Windows line end would
        // count as two and leave an empty line between. The lines of a file are taken without this
        // decoding.
        ini.SetStrings(semEscapes(AIniBoletos).split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    } else {
        if (!nomeDeArquivoValido(AIniBoletos))
            throw ERUVeException(QStringLiteral("String INI informada não é válida."));
        if (!QFileInfo::exists(AIniBoletos))
            throw ERUVeException(QStringLiteral("Arquivo: %1 não encontrado.").arg(AIniBoletos));
        TMemIniFile arquivo(AIniBoletos);
        // Only the lines are taken over, so both kinds of input are read from the same in-memory
        // object from here on.
        ini.SetStrings(arquivo.GetStrings());
    }
    Leitor l(ini);
    bool lido = false;
    if (l.existe(kCedente)) {
        lerCedente(l, *this);
        lido = true;
    }
    // The switches may stand in their own section or, as older texts have them, in the bank's.
    if (l.existe(QStringLiteral("BoletoConfig"))) {
        lerChaves(l, kBanco, *this);
        lerChaves(l, QStringLiteral("BoletoConfig"), *this);
    }
    if (l.existe(kBanco)) {
        lerBanco(l, *this);
        lido = true;
    }
    if (l.existe(kConta)) {
        lerConta(l, *Cedente());
        lido = true;
    }
    // The log settings are applied but do not count as something read: a text with this section
    // alone gives false.
    if (l.existe(kArquivos))
        lerArquivos(l, Configuracoes().Arquivos);
    if (l.existe(kWebService)) {
        lerWebService(l, *this);
        lido = true;
    }
    // Comes after the bank's section, since lerTitulos refuses to go on while no bank is defined.
    if (lerTitulos(l, *this))
        lido = true;
    if (l.existe(kConsulta)) {
        lerConsulta(l, *this);
        lido = true;
    }
    return lido;
}

// Builds the INI text and returns it; no file is written here. With SomenteConfig the titles are
// left out.
QString TRUVeBoleto::GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo,
                                  bool SomenteConfig) {
    TMemIniFile ini;
    // The named file ("Retorno.ini" without a name), when it exists in the given folder, gives the starting
    // keys; only its base name counts, and without a folder nothing is read from the working folder.
    if (!DirIniRetorno.trimmed().isEmpty()) {
        // fileName cuts off folders given with the name, so the file is looked for directly in
        // DirIniRetorno.
        QString nome = QFileInfo(NomeArquivo.trimmed()).fileName();
        if (nome.isEmpty())
            nome = QStringLiteral("Retorno.ini");
        const QString caminho = QDir(DirIniRetorno).filePath(nome);
        if (QFileInfo(caminho).isFile()) {
            TMemIniFile arquivo(caminho);
            // Keys of this file that are not written again below stay in the result, which lets
            // settings of other programs pass through.
            ini.SetStrings(arquivo.GetStrings());
        }
    }
    // Works on the same object that holds the starting keys, so what the component writes takes
    // the place of keys with the same name.
    Escritor e(ini);
    gravarConfiguracao(e, *this);
    if (!SomenteConfig)
        for (int i = 0; i < ListadeBoletos().Count(); ++i)
            gravarTitulo(e, QStringLiteral("Titulo%1").arg(i + 1), *ListadeBoletos()[i]);
    return ini.GetStrings().join(QStringLiteral("\r\n"));
}

bool TRUVeBoleto::GravarConfiguracao(const QString& DirIniRetorno, const QString& NomeArquivo) {
    // Starts from nothing: a file left in the working folder must not leak into the saved setup.
    const QString texto = GravarArqIni(QString(), QString(), true);
    // Folders in the name are cut off here as well, so the file always lands in the chosen folder;
    // a name that ends in a separator leaves nothing and is refused before a folder is created.
    const QString nome = QFileInfo(NomeArquivo.trimmed()).fileName();
    if (nome.isEmpty())
        throw ERUVeBoleto(QStringLiteral("Informe o nome do arquivo de configuração."));
    QDir pasta(DirIniRetorno.isEmpty() ? QStringLiteral(".") : DirIniRetorno);
    // Makes the folder together with missing parents. An empty DirIniRetorno stands for the
    // working folder.
    if (!pasta.exists() && !pasta.mkpath(QStringLiteral(".")))
        throw ERUVeBoleto(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta.path()));
    // QSaveFile writes to a temporary file and puts it in place at commit. If a step fails, the
    // earlier configuration stays as it was.
    QSaveFile f(pasta.filePath(nome));
    // The steps run from left to right and stop at the first failure, so commit is reached only
    // after a write without error. Failures leave as exceptions; the method returns nothing but
    // true.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
        throw ERUVeBoleto(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(pasta.filePath(nome)));
    return true;
}
