/*
 * Exchanges fixed-column text files with the city, carried as Base64 inside XML messages. On
 * sending, table rows and the hooks of ganchosRegistros write each note's records, ArquivoRemessa
 * sets them between a header and a trailer whose totals are read back from the written lines, and
 * MensagemEnvio wraps the file. On the way back, ArquivoRetorno decodes the answer file and either
 * collects its error codes or stores the note, preferring the city's download page to the file
 * itself. Received notes arrive as XML and replace the list. Refusals while records are written
 * are exceptions, which the preparing methods turn into response errors.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri_registros.h"

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_issbarueri.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/registro_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/registro_posicional.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QUrl>
#include <cmath>

namespace talvex::nfse {

namespace issbarueri {
namespace {

using talvex::base::CnabRecordLayout;
using talvex::base::CnabRecordWriter;

namespace rb = issbarueri::registros;

// A text is checked against the file's code page before it takes its field, so that no character becomes
// a "?" or a shifted field in the city's file.
void conferir(const QString& rps, const char* registro, const char* id, const QString& valor) {
    // Line breaks need a test of their own: they exist in Windows-1252 and would pass the code
    // page check below.
    if (valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n')))
        throw ERUVeNFSeException(
            QStringLiteral("RPS %1, registro %2, campo %3: \"%4\" tem uma quebra de linha, que encerraria o "
                           "registro no arquivo da prefeitura; escreva o texto numa linha só.")
                .arg(rps, QLatin1String(registro), QLatin1String(id), valor));
    // Encoding and decoding must give the same text back. A character the page lacks, such as an
    // arrow, comes back different and is refused, while accented Portuguese letters pass; an empty
    // text passes too.
    if (DecodeWin1252(EncodeWin1252(valor)) != valor)
        throw ERUVeNFSeException(
            QStringLiteral("RPS %1, registro %2, campo %3: \"%4\" tem um caractere fora da página de "
                           "código Windows-1252 do arquivo da prefeitura; corrija esse campo.")
                .arg(rps, QLatin1String(registro), QLatin1String(id), valor));
}

// A text of the header, which no note's rows write.
void cabecalho(CnabRecordWriter& w, const QString& remessa, const char* id, const QString& valor) {
    // The remittance's identification takes the place of the RPS number in the message, as the
    // header belongs to no single note. The check comes first, so the field never takes a refused
    // text.
    conferir(remessa, rb::Cabecalho().name, id, valor);
    w.set(id, valor);
}

// An amount as whole cents, rounded half away from zero: the city's fields hold digits only.
qint64 centavos(double v) {
    // The small nudge repairs products that fall just under a half: 1.005 * 100 is
    // 100.49999999999999 in binary and would round to 100, but with 1e-7 added it gives 101. The
    // nudge follows the sign, so -1.005 gives -101.
    return qint64(std::llround(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)));
}

QString numeroRps(const TNFSe& n) {
    return n.IdentificacaoRps.Numero.trimmed();
}

// The RPS number as the city takes it: 1 to 7 digits, refused otherwise (cut, it would be another RPS).
qint64 numeroRpsDoArquivo(const TNFSe& n) {
    const QString t = numeroRps(n);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A sign is a valid number to toLongLong, so "+12" is caught by the comparison with its digits
    // alone. The limit is on the value, not the length: "00000012" gives 12, while 10000000 is
    // refused.
    if (!ok || t.isEmpty() || onlyDigits(t) != t || v > 9999999)
        throw ERUVeNFSeException(
            QStringLiteral("RPS %1: o número do RPS (IdentificacaoRps.Numero) deve ter de 1 a 7 dígitos no "
                           "arquivo da prefeitura de Barueri; use uma numeração de até 9999999.")
                .arg(t));
    return v;
}

QString tresDigitos(int v) {
    // Pads without cutting: 55 becomes "055", and a number of four digits stays at four.
    return QString::number(v).rightJustified(3, QLatin1Char('0'));
}

// What the records' rows leave to code (nfse_provider_issbarueri.registros).
const registro::Ganchos& ganchosRegistros() {
    // Built once and shared by all providers, so the hooks capture none of them: note, provider
    // and writer come from the Contexto of each call.
    static const registro::Ganchos g = [] {
        using registro::Contexto;
        using registro::Ref;
        // Reads the field through an untyped pointer, so a row that names one of the conversions
        // using it must point to an int; the compiler cannot check this.
        const auto inteiro = [](const Ref& r) { return *static_cast<const int*>(r.p); };
        registro::Ganchos h;
        // c.chave is the trimmed RPS number that GerarXml passes in, which is how the messages
        // name the note at fault.
        h.conferencia([](const Contexto& c, const char* reg, const char* id, const QString& v) {
            conferir(c.chave, reg, id, v);
        });
        h.condicao("pmb004", [](const Contexto& c) { return LayoutPMB004(c.provedor); });
        h.conversao("pais",
                    [inteiro](const Contexto&, const Ref& r) {
                        // A code of zero or less means not informed and gives an empty text
                        // instead of "000".
                        return inteiro(r) > 0 ? tresDigitos(inteiro(r)) : QString();
                    })
            .conversao("siglaPais",
                       [inteiro](const Contexto&, const Ref& r) { return CodigoPaisToSiglaISO2(inteiro(r)); })
            .conversao("municipio",
                       [inteiro](const Contexto&, const Ref& r) {
                           return inteiro(r) > 0 ? QString::number(inteiro(r)) : QString();
                       })
            .conversao("paisIso",
                       [inteiro](const Contexto&, const Ref& r) {
                           // A negative result from the lookup is raised to 0 and gives "000";
                           // padded as it is, -1 would become "0-1".
                           return tresDigitos(std::max(0, CodigoPaisToCodigoISO(inteiro(r))));
                       })
            .conversao("documento14",
                       [](const Contexto&, const Ref& r) {
                           // Punctuation is dropped before the padding. An 11-digit CPF gets three
                           // leading zeros, a 14-digit CNPJ stays as it is, and an empty document
                           // becomes fourteen zeros.
                           return onlyDigits(r.texto()).rightJustified(14, QLatin1Char('0'));
                       })
            .conversao("enteGovernamental",
                       [](const Contexto&, const Ref& r) {
                           // The enum's zero value is written as "0" here, without going through
                           // the conversion function.
                           const TtpEnteGov v = r.como<TtpEnteGov>();
                           return v != TtpEnteGov(0) ? tpEnteGovToStr(v) : QStringLiteral("0");
                       })
            .codigo("localPrestacao", &LocalPrestacaoToStr)
            .codigo("optanteSN", &OptanteSNToStr)
            .codigo("regimeApuracaoSN", &RegimeApuracaoSNToStr)
            .codigo("vinculo", &vincPrestToStr)
            .codigo("cst", &CSTIBSCBSToStr, true)
            .codigo("indFinal", &indFinalToStr)
            .codigo("indDest", &indDestToStr)
            .codigo("creditoPresumido", &cCredPresToStr, true)
            .codigo("operacaoGovernamental", &tpOperGovNFSeToStr);
        // The number is checked at the moment its field is written, so a bad one throws and stops
        // the whole note.
        h.valor("numeroRps", [](const Contexto& c, CnabRecordWriter& w,
                                const char* id) { w.setCount(id, numeroRpsDoArquivo(c.nota)); })
            .valor("quantidade",
                   [](const Contexto& c, CnabRecordWriter& w, const char* id) {
                       const TItemServicoCollection& itens = c.nota.Servico.ItemServico;
                       // With several items the first one's quantity is used, cut to a whole
                       // number: 2.9 gives 2. With one item or none the value is 1, so the first
                       // item is not touched in an empty list.
                       w.setCount(id,
                                  itens.Count() > 1 ? qint64(std::trunc(double(itens[0]->Quantidade))) : 1);
                   })
            .valor("retencoes",
                   [](const Contexto& c, CnabRecordWriter& w, const char* id) {
                       // What the note's 3xx records carry, as they are written.
                       qint64 total = 0;
                       // Writes the retention rows again and reads their values back, so the total
                       // matches the 3xx lines exactly, rounding included. The same hooks are
                       // passed on, so a retention row must not use "retencoes" itself: the call
                       // would never end.
                       for (const QString& l : registro::escrever(rb::ligados::retencoes, *c.escritor,
                                                                  c.provedor, c.nota, c.ganchos, c.chave))
                           total += centavos(
                               talvex::base::CnabRecordReader(rb::OutrosValores(), l, 0).amount("valor"));
                       // The sum is kept in whole cents and divided once at the end, so no
                       // rounding error builds up: 1010 + 2020 gives 3030, written as 30.30.
                       w.setAmount(id, (long double)total / 100.0L);
                   })
            .texto("discriminacao",
                   [](const Contexto& c) {
                       // The writer's line-break mark, and any line break of the model, become the city's:
                       // inside a record a break would end the record in the city's file.
                       const QString marca = c.escritor->Opcoes().QuebraLinha;
                       const QString quebra = c.provedor.GetConfigGeral().QuebradeLinha;
                       QString d = c.nota.Servico.Discriminacao;
                       // An empty mark is skipped, because replacing an empty text would insert
                       // the city's break between all the characters.
                       if (!marca.isEmpty())
                           d.replace(marca, quebra);
                       // CR LF is replaced before the single characters; in the other order one
                       // line break would become two. With "|" as the city's mark, "a", CR LF, "b"
                       // becomes "a|b".
                       return d.replace(QStringLiteral("\r\n"), quebra)
                           .replace(QLatin1Char('\r'), quebra)
                           .replace(QLatin1Char('\n'), quebra);
                   })
            .texto("cidadeDestinatario", [](const Contexto& c) {
                const int municipio = c.nota.IBSCBS.dest.ender.endNac.cMun;
                QString uf, cidade;
                // Without a municipality code the lookup is skipped and the field receives an
                // empty name.
                if (municipio > 0)
                    c.escritor->BuscarUFNomeMunicipio(municipio, uf, cidade);
                return cidade;
            });
        return h;
    }();
    return g;
}

// A record's fixed text: the header's version and the trailer's totals.
QString versaoLayout(bool pmb004) {
    // ArquivoRetorno searches the answer's first line for this same "PMB002", so the two texts
    // must change together.
    return pmb004 ? QStringLiteral("PMB004") : QStringLiteral("PMB002");
}

} // namespace

// --- the remittance file ----------------------------------------------------------------------------------

bool LayoutPMB004(IRUVeNFSeXProvider& p) {
    // Only the parameter's presence counts, not its value. The same answer decides the header's
    // version, the rows under "pmb004" and the columns read from the answer file, which must all
    // agree.
    return p.GetConfigGeral().Params().TemParametro(QStringLiteral("PMB004"));
}

// Expects texts already written by GerarXml. The trailer comes last because its count and totals
// depend on all the lines before it.
QString ArquivoRemessa(const QString& AInscricao, bool APMB004, const QString& ARemessa,
                       const QStringList& ATextosNotas) {
    const QString crlf = QStringLiteral("\r\n");
    CnabRecordWriter c(rb::Cabecalho());
    cabecalho(c, ARemessa, "inscricaoMunicipal", AInscricao);
    cabecalho(c, ARemessa, "versao", versaoLayout(APMB004));
    cabecalho(c, ARemessa, "identificacaoRemessa", ARemessa);
    QString arquivo = c.line() + crlf;
    // Each note's records as written (its record 2, its 3xx lines and, with PMB004, its records 4 and 5):
    // the trailer counts them as they stand and sums what they carry.
    int linhas = 2;
    // The line count starts at 2 for the header and the trailer themselves. A note with one record
    // 2 and two records 3 brings it to 5.
    qint64 servicos = 0, outros = 0;
    for (const QString& texto : ATextosNotas) {
        // Skipping empty parts keeps the break at the end of a text from counting as one more
        // line.
        for (const QString& l : texto.split(crlf, Qt::SkipEmptyParts)) {
            ++linhas;
            // Amounts are read back from the written columns, not from the model, so the trailer
            // agrees with the lines even where a field was rounded. Records other than 2 and 3 are
            // counted but add to neither total.
            const auto cents = [&l, linhas](const CnabRecordLayout& layout, const char* id) {
                return centavos(talvex::base::CnabRecordReader(layout, l, linhas).amount(id));
            };
            if (l.startsWith(QLatin1Char('2')))
                servicos += cents(rb::Rps(), "valorServicos");
            else if (l.startsWith(QLatin1Char('3')))
                outros += cents(rb::OutrosValores(), "valor");
        }
        arquivo += texto;
        // Guarantees that the next note, or the trailer, starts on a line of its own.
        if (!texto.endsWith(crlf))
            arquivo += crlf;
    }
    CnabRecordWriter r(rb::Rodape());
    r.setCount("linhas", linhas)
        .setAmount("totalServicos", (long double)servicos / 100.0L)
        .setAmount("totalOutrosValores", (long double)outros / 100.0L);
    return arquivo + r.line() + crlf;
}

} // namespace issbarueri

// A refused field leaves by exception, so the result is true whenever the method returns.
bool TNFSeW_ISSBarueri::GerarXml() {
    using namespace issbarueri;
    lt::iniciarEscrita(*this);
    // The lines are emptied first because one note may be generated more than once, as when it is
    // sent and later cancelled; otherwise the new records would follow the old ones.
    LinhasTxt().clear();
    LinhasTxt() << registro::escrever(issbarueri::registros::ligados::nota, *this, Provider(), *NFSe,
                                      ganchosRegistros(), numeroRps(*NFSe));
    return true;
}

// --- the client -------------------------------------------------------------------------------------------

namespace {

namespace la = leitura_abrasf;
using No = const TRUVeXmlNode*;
namespace grBar = campos::issbarueri::Grupo;
namespace mbBar = campos::issbarueri::Mensagem;

// The path of the city's NFS-e download page on its host.
const char* const kPaginaDownload = "/nfe/xmlNFe.ashx";
// More than any NFS-e document: a larger page is no answer of the city's.
constexpr qsizetype kMaximoDownload = 4 * 1024 * 1024;

QString base64Arquivo(const QString& arquivo) {
    // Every character was checked against the code page as its field took it.
    return QString::fromLatin1(EncodeWin1252(arquivo).toBase64());
}

// The answer file's text lines (CR LF; a bare LF is taken too).
QStringList linhasArquivo(const QString& texto) {
    // Only empty lines at the end are dropped. One in the middle stays, so that positions 0 and 1
    // are still the file's first and second lines. "A", CR LF, "B", CR LF gives two entries.
    QStringList r = texto.split(QLatin1Char('\n'));
    for (QString& l : r)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

bool linhaComErros(const QString& l) {
    static const QString tipos = QStringLiteral("123459");
    // The size is tested before the first character is read, so an empty line is no problem. The
    // 1972 characters leave at least two from position 1970, where ArquivoRetorno starts to read
    // the codes.
    return l.size() >= 1972 && tipos.contains(l.at(0));
}

} // namespace

namespace providers {

TWebserviceInfo& TRUVeNFSeProviderISSBarueri::InfoDoAmbiente() {
    // Code 1 selects production and any other value homologation. The message namespace and the
    // download host both come from here, so they belong to the same environment.
    return Owner().Configuracoes().WebServices().AmbienteCodigo() == 1 ? ConfigWebServices.Producao()
                                                                       : ConfigWebServices.Homologacao();
}

pedido::Moldura TRUVeNFSeProviderISSBarueri::Moldura() {
    pedido::Moldura m = pedido::curta();
    // The root's namespace comes from the city's table for the current environment, so a message
    // must be written after the environment is chosen.
    m.raiz = pedido::espacoDeNomes(ValorCidade(InfoDoAmbiente(), TValorCidade::vcNameSpace));
    return m;
}

// An empty result means that no page can be asked for. BaixarNFSe passes the emptiness on and
// ArquivoRetorno then keeps the answer file as the note's text.
QString TRUVeNFSeProviderISSBarueri::EnderecoDownload(const QString& ACodigo, const QString& ACpfCnpj) {
    const QUrl host(InfoDoAmbiente().LinkURL.trimmed());
    // The page is the city's: its host from the table over verified TLS, the values only what the city
    // issues, so that no value of an answer adds a path, a query or another host.
    if (!host.isValid() || host.scheme() != QLatin1String("https") || host.host().isEmpty())
        return QString();
    // One to 24 unaccented letters or digits, anchored at both ends, so that a "/", "&" or "?"
    // cannot enter the address.
    static const QRegularExpression codigo(QStringLiteral("^[0-9A-Za-z]{1,24}$"));
    // Only a bare CPF or CNPJ passes: 11 or 14 characters, all digits. A punctuated number gives
    // no address.
    const QString doc = ACpfCnpj.trimmed();
    if (!codigo.match(ACodigo.trimmed()).hasMatch() || !(doc.size() == 11 || doc.size() == 14) ||
        onlyDigits(doc) != doc)
        return QString();
    // Only host and port are taken from the table's address; its path and query are dropped for
    // the download page's. QUrl::port gives -1 when none is written, hence the test below.
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(host.host());
    if (host.port() > 0)
        u.setPort(host.port());
    u.setPath(QString::fromLatin1(kPaginaDownload));
    return u.toString() + QStringLiteral("?codigoautenticidade=") +
           QString::fromLatin1(QUrl::toPercentEncoding(ACodigo.trimmed())) + QStringLiteral("&numdoc=") +
           QString::fromLatin1(QUrl::toPercentEncoding(doc));
}

// The download is optional: an error in the connection, the size or the content gives an empty
// text and no message, since the caller has the answer file to fall back on.
QString TRUVeNFSeProviderISSBarueri::BaixarNFSe(const QString& AEndereco) {
    if (AEndereco.isEmpty())
        return QString();
    QByteArray corpo;
    try {
        corpo = Owner().SSL().HTTPGet(AEndereco);
    } catch (const std::exception&) {
        return QString();
    }
    // The size is measured on the received bytes, before any decoding or parsing is spent on them.
    if (corpo.isEmpty() || corpo.size() > kMaximoDownload)
        return QString();
    // The old declaration is removed because the text is re-encoded here; the one put back at the
    // end says UTF-8, which is what the text then is.
    const QString texto = RemoverDeclaracaoXml(QString::fromUtf8(corpo)).trimmed();
    // Only a document of that root (by its local name, prefixed or not) is stored as the note.
    TRUVeXmlDocument d;
    try {
        // Parsed only to prove that the page is well-formed and has the expected root. An HTML
        // error page fails one of the two tests, and what is returned is the text, not this
        // document.
        d.LoadFromXml(texto.toUtf8());
    } catch (const std::exception&) {
        return QString();
    }
    if (!d.Root() || d.Root()->LocalName() != QLatin1String(grBar::ConsultarNfeServPrestadoResposta))
        return QString();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + texto;
}

QString TRUVeNFSeProviderISSBarueri::MensagemEnvio(TNFSeWebserviceResponse& R, const QString& ANomeArquivo,
                                                   const QString& AArquivo) {
    // These hooks belong to one message, so they capture the name and the file by value, unlike
    // the shared ones of the records. The file is encoded when its row asks for it.
    pedido::Ganchos g;
    g.valor("nomeArquivo", [ANomeArquivo](const pedido::Fonte&) {
         return ANomeArquivo;
     }).valor("arquivo", [AArquivo](const pedido::Fonte&) { return base64Arquivo(AArquivo); });
    return pedido::escrever(campos::issbarueri::pedidos::envio, pedido::Fonte(R, *this), g, Moldura());
}

// --- sending
// ------------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSBarueri::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    // The list must hold at least one note from here on, because the first one names the
    // remittance.
    if (!ConferirRpsDoEnvio(R, notas.Count()))
        return;
    QStringList textos;
    QString remessa;
    try {
        for (int i = 0; i < notas.Count(); ++i) {
            TNotaFiscal& n = *notas[i];
            // GerarXML must run before the other two steps, which use the text it leaves in
            // XmlRps. When a later note is refused, the files of the earlier ones are already
            // written.
            n.GerarXML();
            GravarArquivoRps(n);
            textos << n.XmlRps;
        }
        const TNFSe& primeira = notas[0]->NFSe();
        // The first note speaks for the whole batch. A cancelled one takes the date followed by
        // the milliseconds, 11 digits; otherwise its own IdentificacaoRemessa is used or, when
        // that is blank, its RPS number.
        remessa = primeira.StatusRps == TStatusRPS::srCancelado
                      ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddzzz"))
                  : primeira.IdentificacaoRemessa.trimmed().isEmpty()
                      ? primeira.IdentificacaoRps.Numero.trimmed()
                      : primeira.IdentificacaoRemessa.trimmed();
        const QString arquivo = issbarueri::ArquivoRemessa(Owner().Configuracoes().Geral().Emitente.InscMun,
                                                           issbarueri::LayoutPMB004(*this), remessa, textos);
        // The zero is part of the file name: remittance 123 goes out as "Rps-0123.txt".
        R.ArquivoEnvio =
            MensagemEnvio(R, QStringLiteral("Rps-0") + remessa + QStringLiteral(".txt"), arquivo);
    } catch (const ERUVeException& e) {
        // One refused note refuses the batch: ArquivoEnvio is assigned only after all the texts
        // and the file are ready.
        AdicionarErro(R, QStringLiteral("X222"), e.Message());
    }
}

respostaPropria::Ganchos TRUVeNFSeProviderISSBarueri::Chegada() {
    respostaPropria::Ganchos g;
    // The arrival time is this machine's clock, set only when a protocol came, so that a refusal
    // carries no receipt date.
    g.depois = [](TNFSeWebserviceResponse& R, No) {
        if (!R.Protocolo.trimmed().isEmpty())
            R.Data = QDateTime::currentDateTime();
    };
    return g;
}

// --- the batch's status and its answer file
// -----------------------------------------------------------------

respostaPropria::Ganchos TRUVeNFSeProviderISSBarueri::ArquivoRetorno(TNFSeConsultaLoteRpsResponse& R) {
    respostaPropria::Ganchos g;
    // R is captured by reference and serves instead of the hook's own parameter, so the hooks must
    // not outlive the response they were made for.
    g.depois = [this, &R](TNFSeWebserviceResponse&, No raiz) {
        const QString base64 = la::texto(raiz, mbBar::ArquivoRPSBase64).trimmed();
        if (base64.isEmpty()) {
            AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
            R.Sucesso = false;
            return;
        }
        const auto bytes =
            QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The decoder stops at a foreign character, and the length test catches a text that was
        // cut short with valid characters only: complete Base64 comes in groups of four, so 10
        // characters are refused.
        if (!bytes || base64.size() % 4 != 0)
            throw ERUVeNFSeException(
                QStringLiteral("o arquivo de retorno (ArquivoRPSBase64) não é um texto Base64 "
                               "completo; consulte o lote de novo"));
        const QString arquivo = DecodeWin1252(*bytes);
        const QStringList linhas = linhasArquivo(arquivo);
        for (const QString& l : linhas) {
            if (!linhaComErros(l))
                continue;
            static const QRegularExpression separador(QStringLiteral("[;\\s]+"));
            // Codes start at position 1970, counted from zero, and are separated by semicolons or
            // blanks; runs of separators give no empty code, so "A;B  C" gives three.
            for (const QString& c : l.mid(1970).trimmed().split(separador, Qt::SkipEmptyParts)) {
                // A code outside the table gives null. It is still reported, with "Desconhecido"
                // as its texts, so an unlisted error also makes the answer a failure.
                const leiaute::Codigo* ce = campos::issbarueri::codigos::erros.doCodigo(c);
                TNFSeEventoCollectionItem* e = R.Erros().New();
                e->Codigo = c;
                e->Descricao = ce ? QString::fromUtf8(ce->descricao) : QStringLiteral("Desconhecido");
                e->Correcao = ce ? QString::fromUtf8(ce->correcao) : QStringLiteral("Desconhecido");
            }
        }
        // Success is settled before the RPS number is read because, with PMB004, the number's
        // column depends on it.
        R.Sucesso = R.Erros().Count() == 0;
        if (linhas.size() < 2)
            throw ERUVeNFSeException(QStringLiteral("o arquivo de retorno tem menos de duas linhas"));
        const QString& primeira = linhas[0];
        const QString& segunda = linhas[1];
        // In PMB004 the number takes ten characters of the second line: from position 54 when the
        // file was accepted, from 15 when it carries errors.
        if (issbarueri::LayoutPMB004(*this))
            R.NumeroRps = (R.Sucesso ? segunda.mid(54, 10) : segunda.mid(15, 10)).trimmed();
        else {
            // In PMB002 the number is what follows the version mark in the first line:
            // "1234567PMB002321" gives "321". Without the mark it stays empty.
            const qsizetype p = primeira.indexOf(QLatin1String("PMB002"));
            R.NumeroRps = p < 0 ? QString() : primeira.mid(p).trimmed().remove(QStringLiteral("PMB002"));
        }
        // A refused file still leaves its errors and its RPS number in the response, but no note
        // is read from it.
        if (!R.Sucesso || primeira.size() <= 26)
            return;
        const talvex::base::CnabRecordReader r =
            issbarueri::LinhaRetorno(issbarueri::registros::NfseRetorno(), segunda, 2);
        // The date is read before the download and the storing, so that a failure in it leaves the
        // list as it was.
        const QDateTime data = issbarueri::EmissaoRetorno(r, 2);
        TNotasFiscais& notas = Owner().NotasFiscais();
        const QString protocolo = r.trimmed("codigoAutenticidade");
        // Both parts of the address come from the answer's own record; when either is unfit the
        // link is empty and the download is skipped.
        const QString link = EnderecoDownload(protocolo, r.trimmed("cpfCnpjTomador"));
        QString texto = BaixarNFSe(link);
        if (texto.isEmpty())
            texto = arquivo;
        TNotaFiscal* nota = notas.FindByRps(R.NumeroRps);
        // The search may find nothing, so the pointer is replaced by the one returned, which is
        // the note to save.
        nota = AtribuirXmlNFSe(nota, texto);
        GravarArquivoNFSe(*nota);
        R.Situacao = QStringLiteral("1");
        R.DescSituacao = QStringLiteral("Arquivo Importado");
        // From here the protocol is the note's authenticity code, no longer whatever the response
        // held before.
        R.Protocolo = protocolo;
        R.NumeroNota = r.trimmed("numeroNfse");
        R.SerieRps = r.trimmed("serieRps");
        R.SerieNota = r.trimmed("serieNfse");
        R.idNota = r.trimmed("idNota");
        R.Data = data;
        R.Link = link;
    };
    return g;
}

// --- NFS-e received as a taker
// ------------------------------------------------------------------------------

pedido::Ganchos TRUVeNFSeProviderISSBarueri::GanchosTomados() {
    const auto consulta = [](const pedido::Fonte& f) -> const TInfConsultaNFSe& {
        return f.resposta<TNFSeConsultaNFSeResponse>().InfConsultaNFSe();
    };
    const auto data = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    pedido::Ganchos g;
    // Both dates must be valid for the period to count; a single one is treated as no period at
    // all.
    g.condicao("periodo",
               [consulta](const pedido::Fonte& f) {
                   return consulta(f).DataInicial.isValid() && consulta(f).DataFinal.isValid();
               })
        .valor("dataInicial",
               [consulta, data](const pedido::Fonte& f) { return data(consulta(f).DataInicial); })
        .valor("dataFinal", [consulta, data](const pedido::Fonte& f) { return data(consulta(f).DataFinal); });
    return g;
}

respostaPropria::Ganchos TRUVeNFSeProviderISSBarueri::Tomados(TNFSeConsultaNFSeResponse& R) {
    respostaPropria::Ganchos g;
    g.depois = [this, &R](TNFSeWebserviceResponse&, No raiz) {
        No lista = la::filho(raiz, grBar::ListaNfe);
        // The notes may stand in a list element or directly under the root; both shapes are read
        // the same way.
        if (!lista)
            lista = raiz;
        const std::vector<No> comps =
            talvex::dfe::filhosQualquerNs(lista, QString::fromLatin1(grBar::CompNfe));
        if (comps.empty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            R.Sucesso = false;
            return;
        }
        // Every note read on its own first: the list is replaced only by an answer read whole.
        std::vector<std::pair<QString, QString>> lidas;
        for (No c : comps) {
            // The node is taken out with the namespace declarations in scope above it, so that its
            // text can be parsed away from the answer.
            const QString xml = QString::fromUtf8(c->OuterXmlComEscopo());
            // The draft exists only to prove that the note can be read and to learn its number. An
            // exception here leaves before the list is cleared.
            TNFSe rascunho;
            auto leitor = InstanciarLeitorXml(rascunho);
            leitor->NFSe = &rascunho;
            leitor->Arquivo = xml.toUtf8();
            leitor->LerXml();
            lidas.emplace_back(rascunho.Numero, xml);
        }
        TNotasFiscais& notas = Owner().NotasFiscais();
        // From this point the notes loaded earlier are gone, and pointers to them must not be
        // used.
        notas.Clear();
        for (const auto& [numero, xml] : lidas) {
            // A number repeated in the answer finds the note stored a moment before and updates it
            // instead of adding a second. A note without a number is not searched for, so two of
            // them are not merged.
            TNotaFiscal* nota = AtribuirXmlNFSe(numero.isEmpty() ? nullptr : notas.FindByNFSe(numero), xml);
            GravarArquivoNFSe(*nota);
        }
    };
    return g;
}

// --- cancellation
// -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSBarueri::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // Cancels by generating the RPS again with a cancelled status, so the note itself must be in
    // the list; the number alone is not enough.
    const TInfCancelamento& c = R.InfCancelamento();
    TNotasFiscais& notas = Owner().NotasFiscais();
    pedido::Ganchos g;
    g.valor("rpsCarregados", [&notas](const pedido::Fonte&) {
        // An empty list gives an empty text rather than "0", so that the check of required values
        // sees it as missing.
        return notas.Count() > 0 ? QString::number(notas.Count()) : QString();
    });
    if (!pedido::exigidosJuntos(campos::issbarueri::pedidos::cancelamento, pedido::Fonte(R, *this), g, R)) {
        R.Sucesso = false;
        return;
    }
    // The note of that RPS, else of that NFS-e; none is refused, so that no other note is cancelled.
    TNotaFiscal* nota = c.NumeroRps > 0 ? notas.FindByRps(QString::number(c.NumeroRps)) : nullptr;
    // The NFS-e number is tried when no RPS number was given and also when the one given matches
    // no note.
    if (!nota)
        nota = notas.FindByNFSe(c.NumeroNFSe.trimmed());
    if (!nota) {
        AdicionarErro(
            R, QStringLiteral("X224"),
            c.NumeroRps > 0
                ? QStringLiteral("Nenhuma nota da lista tem o RPS %1 nem a NFS-e %2; carregue a nota a "
                                 "cancelar no componente.")
                      .arg(c.NumeroRps)
                      .arg(c.NumeroNFSe.trimmed())
                : QStringLiteral("Nenhuma nota da lista tem a NFS-e %1; carregue a nota a cancelar no "
                                 "componente.")
                      .arg(c.NumeroNFSe.trimmed()));
        R.Sucesso = false;
        return;
    }
    TNFSe& x = nota->NFSe();
    // The old values are copied before the change because the writer reads the note itself. They
    // are put back if the generation fails; on success the note keeps the cancelled status and the
    // reason.
    const TStatusRPS status = x.StatusRps;
    const QString motivo = x.MotivoCancelamento, codigo = x.CodigoCancelamento;
    x.StatusRps = TStatusRPS::srCancelado;
    x.MotivoCancelamento = c.MotCancelamento;
    x.CodigoCancelamento = c.CodCancelamento;
    try {
        nota->GerarXML();
    } catch (const ERUVeException& e) {
        // The note stays as it was.
        x.StatusRps = status;
        x.MotivoCancelamento = motivo;
        x.CodigoCancelamento = codigo;
        AdicionarErro(R, QStringLiteral("X222"), e.Message());
        return;
    }
    GravarArquivoRps(*nota);
    // The file is named after the number the caller gave, with the RPS first: RPS 45 gives
    // "Rps-Canc-45.txt".
    const QString numero = c.NumeroRps > 0 ? QString::number(c.NumeroRps) : c.NumeroNFSe.trimmed();
    R.ArquivoEnvio =
        MensagemEnvio(R, QStringLiteral("Rps-Canc-") + numero + QStringLiteral(".txt"), nota->XmlRps);
}

} // namespace providers

} // namespace talvex::nfse
