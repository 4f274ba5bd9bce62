/*
 * Plays the tax authority's side of the NF-e services in tests. The constructor ties service
 * routes of the shared simulator to responders; a responder parses the request, builds its answer
 * as XML text from it and from the recorded state, and passes the text through conferida, which
 * checks it against the schema it is given and wraps it in SOAP. Authorisation stores protocols by
 * access key; later queries, cancellations and events read and change those same records. Setters
 * script refusals, delays and broken answers. Test calls and responders share state under FMutex,
 * and helpers such as novoProtocolo, instante and protocolar expect the caller to hold it already.
 */
#include "sefaz_nfe.h"

#include "fiscal/dfe/campos_status.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/campos_cons_sit.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>

namespace talvex::test {

namespace {

// Used both to declare the namespace on answers and to find and strip that declaration from
// events, so the two uses must keep the same spelling.
const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kWsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");

// Gives the present time moved by the given minutes (2 adds 120 seconds, a negative value goes
// back) and expressed at the fixed offset -03:00, so the text does not depend on the time zone of
// the machine running the tests.
QString agora(int minutos = 0) {
    return QDateTime::currentDateTime()
        .addSecs(minutos * 60)
        .toOffsetFromUtc(-3 * 3600)
        .toString(Qt::ISODate);
}

// The value is escaped, the name is not. XML fragments that are already built, such as a stored
// protocol, must be concatenated directly, because passing them through here would turn their
// markup into text.
QString el(const QString& nome, const QString& valor) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}
// The answers the program reads through its field tables are written under the same rows; the schema
// check of each answer holds both to the package.
QString el(const talvex::dfe::Campo& c, const QString& valor) {
    return el(c.tagTexto(), valor);
}

// There is no reverse lookup here, so the codes 11 to 53 are tried until one maps to the given
// abbreviation. An unknown abbreviation gives 0.
int codigoUF(const QString& uf) {
    for (int c = 11; c <= 53; ++c)
        if (RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return 0;
}

// The request's data message, parsed; its root is the message element.
struct Mensagem {
    // A parse error does not leave the constructor, so a responder goes on to its answer instead
    // of throwing into the simulator.
    explicit Mensagem(const QString& dados) {
        try {
            doc.LoadFromXml(dados);
        } catch (const std::exception&) {
        }
    }
    // The node comes from doc, which is why responders keep the Mensagem in a local variable for
    // as long as they read nodes from it.
    const TRUVeXmlNode* raiz() const { return doc.Root(); }
    TRUVeXmlDocument doc;
};

// The answers are held to the authority's own answer schemas, so that the simulation cannot drift from them.
SefazResposta conferida(const QString& schema, const QString& mensagem, const QString& wsdl,
                        const QString& resultado = QStringLiteral("nfeResultMsg")) {
    // An empty schema name skips the check, as the security-code answer needs. Otherwise a message
    // that fails validation is replaced by a SOAP fault with status 500 carrying the validator's
    // text, so a mistake in a responder shows up in the test instead of passing as a normal
    // answer.
    SefazResposta r;
    const QString erro = schema.isEmpty() ? QString() : SefazSimulador::validar(schema, mensagem);
    if (!erro.isEmpty()) {
        r.status = 500;
        r.body = SefazSimulador::fault(
            QStringLiteral("Receiver"),
            (QStringLiteral("resposta do simulador fora do schema: ") + erro).toHtmlEscaped());
        return r;
    }
    r.body = SefazSimulador::envelope(wsdl, mensagem, resultado);
    return r;
}

// The text with each match of the pattern replaced by what its first group makes.
QString trocar(const QString& texto, const QRegularExpression& padrao,
               const std::function<QString(const QString&)>& novo) {
    // Copies the text between matches unchanged and puts the result of novo in place of the whole
    // match, not just of the group. The callback must therefore write back the surrounding tags
    // itself. Without a match, ultimo stays 0 and the text comes back as it was.
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = padrao.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        saida += texto.mid(ultimo, m.capturedStart() - ultimo) + novo(m.captured(1));
        ultimo = m.capturedEnd();
    }
    return saida + texto.mid(ultimo);
}

} // namespace

// The generators capture this, so the object has to stay alive while its routes are in use; the
// destructor detaches them. The simulator is held by reference and must outlive this object,
// because the destructor still calls it.
SefazNFe::SefazNFe(SefazSimulador& ASimulador, const QString& APastaSchemas) : FSim(ASimulador) {
    const QString pasta =
        APastaSchemas.endsWith(QLatin1Char('/')) ? APastaSchemas : APastaSchemas + QLatin1Char('/');
    // Kept with its final slash, so that schema names can be appended directly here and in the
    // responders.
    FPasta = pasta;
    FSim.configurar(sefaz_nfe::Status, {pasta + QStringLiteral("consStatServ_v{versao}.xsd"), QString()});
    FSim.gerar(sefaz_nfe::Status, [this](const SefazRequisicao& r) { return responderStatus(r); });
    FSim.configurar(sefaz_nfe::Cadastro, {pasta + QStringLiteral("consCad_v{versao}.xsd"), QString()});
    FSim.gerar(sefaz_nfe::Cadastro, [this](const SefazRequisicao& r) { return responderCadastro(r); });
    // The security-code service has no published schema; it takes no request without the SOAP header.
    SefazServico csc;
    csc.cabecalhoObrigatorio = true;
    FSim.configurar(sefaz_nfe::CSC, csc);
    FSim.gerar(sefaz_nfe::CSC, [this](const SefazRequisicao& r) { return responderCsc(r); });
    // The first field is the request schema, the second the element whose signature is checked. An
    // empty second field, as on the query routes, means no signature check; setConferirAssinatura
    // relies on that.
    SefazServico autorizacao{pasta + QStringLiteral("enviNFe_v{versao}.xsd"), QStringLiteral("infNFe")};
    FSim.configurar(sefaz_nfe::Autorizacao, autorizacao);
    FSim.gerar(sefaz_nfe::Autorizacao, [this](const SefazRequisicao& r) { return responderAutorizacao(r); });
    FSim.configurar(sefaz_nfe::RetAutorizacao,
                    {pasta + QStringLiteral("consReciNFe_v{versao}.xsd"), QString()});
    FSim.gerar(sefaz_nfe::RetAutorizacao, [this](const SefazRequisicao& r) { return responderRecibo(r); });
    FSim.configurar(sefaz_nfe::Consulta, {pasta + QStringLiteral("consSitNFe_v{versao}.xsd"), QString()});
    FSim.gerar(sefaz_nfe::Consulta, [this](const SefazRequisicao& r) { return responderConsulta(r); });
    // The national EPEC service of NFC-e takes the EPEC batch schema; the others the general event batch.
    FSim.configurar(sefaz_nfe::Evento,
                    {pasta + QStringLiteral("envEvento_v{versao}.xsd"), QStringLiteral("infEvento")});
    FSim.gerar(sefaz_nfe::Evento,
               [this](const SefazRequisicao& r) { return responderEvento(r, sefaz_nfe::Evento); });
    FSim.configurar(sefaz_nfe::EventoEPEC,
                    {pasta + QStringLiteral("eventoEPEC_v{versao}.xsd"), QStringLiteral("infEvento")});
    FSim.gerar(sefaz_nfe::EventoEPEC,
               [this](const SefazRequisicao& r) { return responderEvento(r, sefaz_nfe::EventoEPEC); });
    registrarInutilizacaoEDistribuicao();
}

// Replaces the generators with empty ones, since the lambdas would otherwise keep a dangling this
// inside a simulator that lives longer. A route newly given a generator has to be added to this
// list as well.
SefazNFe::~SefazNFe() {
    for (const QString& rota :
         {sefaz_nfe::Status, sefaz_nfe::Cadastro, sefaz_nfe::CSC, sefaz_nfe::Autorizacao,
          sefaz_nfe::RetAutorizacao, sefaz_nfe::Consulta, sefaz_nfe::Evento, sefaz_nfe::EventoEPEC,
          sefaz_nfe::Inutilizacao, sefaz_nfe::Distribuicao})
        FSim.gerar(rota, SefazGerador());
}

// Walks the table line by line, remembering the current section, and rewrites an address only when
// the section starts with NFe_ or NFCe_, the key is a service name with a version, and the value
// starts with https. Other lines are copied as they stand, so the result is still a complete
// table.
QString SefazNFe::iniServicos(const QString& ATabela) const {
    // The group takes the name without its version: a key Abc_4.00 gives the route Abc, so
    // different versions of one service land on the same route. The name part admits no
    // underscore, so a key like Abc_Def_4.00 is left alone.
    static const QRegularExpression chave(QStringLiteral("^([A-Za-z0-9]+)_[0-9.]+$"));
    QStringList saida;
    QString secao;
    for (const QString& linha : ATabela.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return that splitting on line feeds leaves in a table
        // with Windows line ends; without it the closing bracket of a section would not be the
        // last character.
        const QString t = linha.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            secao = t.mid(1, t.size() - 2);
            saida << linha;
            continue;
        }
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        const bool secaoDeServicos =
            secao.startsWith(QLatin1String("NFe_")) || secao.startsWith(QLatin1String("NFCe_"));
        const auto m = chave.match(t.left(igual));
        // Requiring a position above 0 rejects both a line without an equals sign (-1) and one
        // with an empty key. The key match above has then run on meaningless text, but its result
        // is not used.
        if (igual > 0 && secaoDeServicos && m.hasMatch() &&
            t.mid(igual + 1).startsWith(QLatin1String("https://"))) {
            // Both host names reach the local machine, but they differ as text, so addresses of
            // the _SVRS_ sections can be told apart from the others.
            const QString host = secao.contains(QLatin1String("_SVRS_")) ? QStringLiteral("localhost")
                                                                         : QStringLiteral("127.0.0.1");
            QString url = FSim.url(m.captured(1), host);
            // The event services are shared by many authorities: the address tells which section it came
            // from.
            if (m.captured(1) == sefaz_nfe::Evento || m.captured(1) == sefaz_nfe::EventoEPEC)
                url += QStringLiteral("?autorizador=") + secao;
            // The key and its equals sign are kept and only the value is replaced.
            saida << t.left(igual + 1) + url;
        } else {
            saida << linha;
        }
    }
    return saida.join(QLatin1Char('\n'));
}

// The whole state is replaced at once under the lock, so a status answer cannot mix old and new
// fields.
void SefazNFe::setStatus(const EstadoStatus& AEstado) {
    std::lock_guard g(FMutex);
    FStatus = AEstado;
}

void SefazNFe::cadastrar(const SefazContribuinte& AContribuinte) {
    std::lock_guard g(FMutex);
    FContribuintes.push_back(AContribuinte);
}

// Replaces the complete list of that CNPJ root; earlier codes, including ones created through the
// service, are dropped.
void SefazNFe::setCodigosCsc(const QString& ARaizCNPJ, const std::vector<SefazCsc>& ACodigos) {
    std::lock_guard g(FMutex);
    FCodigos[ARaizCNPJ] = ACodigos;
}

// Looks the root up without creating an entry and returns a copy, so a caller has to ask again to
// see codes added or revoked later.
std::vector<SefazCsc> SefazNFe::codigosCsc(const QString& ARaizCNPJ) const {
    std::lock_guard g(FMutex);
    const auto i = FCodigos.find(ARaizCNPJ);
    return i == FCodigos.end() ? std::vector<SefazCsc>() : i->second;
}

// Echoes the environment, state and version of the request and takes the remaining fields from the
// state given to setStatus. The same version selects the answer schema: 4.00 leads to
// retConsStatServ_v4.00.xsd.
SefazResposta SefazNFe::responderStatus(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    EstadoStatus e;
    {
        // The state is copied so that building and validating the answer happen without holding
        // the lock.
        std::lock_guard g(FMutex);
        e = FStatus;
    }
    const QString versao = talvex::dfe::atributo(m.raiz(), "versao");
    namespace st = talvex::dfe::campos::retConsStatServ;
    QString ret = QStringLiteral("<retConsStatServ xmlns=\"") + kNs + QStringLiteral("\" versao=\"") +
                  versao + QStringLiteral("\">") + el(st::tpAmb, talvex::dfe::texto(m.raiz(), "tpAmb")) +
                  el(st::verAplic, QStringLiteral("SIM_NFE_") + versao) +
                  el(st::cStat, QString::number(e.cStat)) + el(st::xMotivo, e.xMotivo) +
                  el(st::cUF, talvex::dfe::texto(m.raiz(), "cUF")) +
                  el(st::dhRecbto, agora(e.minutosRecebimento)) + el(st::tMed, QString::number(e.tMed));
    // The optional remark is left out when empty rather than written as an empty element.
    if (!e.xObs.isEmpty())
        ret += el(st::xObs, e.xObs);
    ret += QStringLiteral("</retConsStatServ>");
    return conferida(FPasta + QStringLiteral("retConsStatServ_v%1.xsd").arg(versao), ret,
                     kWsdl + QStringLiteral("NFeStatusServico4"));
}

// Finds the taxpayers of the requested state that match by IE, CNPJ or CPF, and derives the status
// code from how many were found: none gives 259, one gives 111, several give 112.
SefazResposta SefazNFe::responderCadastro(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    const TRUVeXmlNode* inf = talvex::dfe::filho(m.raiz(), "infCons");
    const QString uf = talvex::dfe::texto(inf, "UF"), ie = talvex::dfe::texto(inf, "IE"),
                  cnpj = talvex::dfe::texto(inf, "CNPJ"), cpf = talvex::dfe::texto(inf, "CPF");
    std::vector<SefazContribuinte> achados;
    {
        std::lock_guard g(FMutex);
        // A field takes part only when the request fills it. Without the emptiness tests, a query
        // by CNPJ would also match taxpayers that have no IE, since two empty texts compare equal.
        for (const SefazContribuinte& c : FContribuintes)
            if (c.UF == uf && ((!ie.isEmpty() && c.IE == ie) || (!cnpj.isEmpty() && c.CNPJ == cnpj) ||
                               (!cpf.isEmpty() && c.CPF == cpf)))
                achados.push_back(c);
    }
    int cStat = 259;
    QString xMotivo = QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    if (achados.size() == 1) {
        cStat = 111;
        xMotivo = QStringLiteral("Consulta cadastro com uma ocorrência");
    } else if (achados.size() > 1) {
        cStat = 112;
        xMotivo = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    }
    QString ret = QStringLiteral("<retConsCad xmlns=\"") + kNs + QStringLiteral("\" versao=\"") +
                  talvex::dfe::atributo(m.raiz(), "versao") + QStringLiteral("\"><infCons>") +
                  el(QStringLiteral("verAplic"), QStringLiteral("SIM_CAD")) +
                  el(QStringLiteral("cStat"), QString::number(cStat)) +
                  el(QStringLiteral("xMotivo"), xMotivo) + el(QStringLiteral("UF"), uf);
    // Echoes a single search key, in the order IE, CNPJ, CPF, even if the request had more than
    // one; CPF is also what is written when none was filled.
    if (!ie.isEmpty())
        ret += el(QStringLiteral("IE"), ie);
    else if (!cnpj.isEmpty())
        ret += el(QStringLiteral("CNPJ"), cnpj);
    else
        ret += el(QStringLiteral("CPF"), cpf);
    ret += el(QStringLiteral("dhCons"), agora()) + el(QStringLiteral("cUF"), QString::number(codigoUF(uf)));
    // Each match adds its own infCad block. A taxpayer without a CNPJ is identified by its CPF
    // instead.
    for (const SefazContribuinte& c : achados) {
        ret += QStringLiteral("<infCad>") + el(QStringLiteral("IE"), c.IE) +
               (c.CNPJ.isEmpty() ? el(QStringLiteral("CPF"), c.CPF) : el(QStringLiteral("CNPJ"), c.CNPJ)) +
               el(QStringLiteral("UF"), c.UF) + el(QStringLiteral("cSit"), QString::number(c.cSit)) +
               el(QStringLiteral("indCredNFe"), QStringLiteral("1")) +
               el(QStringLiteral("indCredCTe"), QStringLiteral("4")) + el(QStringLiteral("xNome"), c.xNome) +
               QStringLiteral("</infCad>");
    }
    ret += QStringLiteral("</infCons></retConsCad>");
    // The schema name is fixed at 2.00 here, although the version attribute of the answer still
    // echoes the request.
    return conferida(FPasta + QStringLiteral("retConsCad_v2.00.xsd"), ret,
                     kWsdl + QStringLiteral("CadConsultaCadastro4"));
}

// Handles the three operations on a taxpayer's codes: indOp 1 lists them, 2 creates one, and any
// other value is treated as a revocation. The change is made in FCodigos itself, so codigosCsc and
// later requests see it.
SefazResposta SefazNFe::responderCsc(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    const QString indOp = talvex::dfe::texto(m.raiz(), "indOp"),
                  raiz = talvex::dfe::texto(m.raiz(), "raizCNPJ");
    int cStat = 0;
    QString xMotivo;
    std::vector<SefazCsc> devolvidos;
    {
        std::lock_guard g(FMutex);
        // Indexing creates an empty list for a root not seen before, so the first code can be
        // requested without calling setCodigosCsc. The reference is used only inside this locked
        // block.
        std::vector<SefazCsc>& codigos = FCodigos[raiz];
        if (indOp == QLatin1String("1")) {
            cStat = 150;
            xMotivo = QStringLiteral("Consulta de CSC realizada com sucesso");
            devolvidos = codigos;
        } else if (indOp == QLatin1String("2")) {
            // The new number is one above the highest still in the list: with 1 and 4 it is 5.
            // Because revoked codes are gone from the list, revoking 5 makes the next request
            // yield 5 again.
            SefazCsc novo;
            for (const SefazCsc& c : codigos)
                novo.idCsc = std::max(novo.idCsc, c.idCsc);
            ++novo.idCsc;
            // The code has 36 characters drawn from an alphabet of 36. The upper bound of bounded
            // is exclusive, so the index runs from 0 to 35 and does not reach the terminator of
            // the literal.
            for (int i = 0; i < 36; ++i)
                novo.codigoCsc += QLatin1Char(
                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[QRandomGenerator::global()->bounded(36)]);
            codigos.push_back(novo);
            cStat = 151;
            xMotivo = QStringLiteral("Solicitação de novo CSC realizada com sucesso");
            // A creation answers just the new code, while a listing answers them all.
            devolvidos = {novo};
        } else {
            const TRUVeXmlNode* dados = talvex::dfe::filho(m.raiz(), "dadosCsc");
            const QString id = talvex::dfe::texto(dados, "idCsc"),
                          codigo = talvex::dfe::texto(dados, "codigoCsc");
            // The stored number is compared as six-digit text, so 7 must arrive as 000007. Number
            // and code both have to agree; a right number with a wrong code is refused with 462.
            const auto i = std::find_if(codigos.begin(), codigos.end(), [&](const SefazCsc& c) {
                return QStringLiteral("%1").arg(c.idCsc, 6, 10, QLatin1Char('0')) == id &&
                       c.codigoCsc == codigo;
            });
            if (i == codigos.end()) {
                cStat = 462;
                xMotivo = QStringLiteral("Rejeição: Código de Segurança do Contribuinte não confere");
            } else {
                // devolvidos stays empty on this path, so the answer to a revocation carries no
                // dadosCsc block.
                codigos.erase(i);
                cStat = 152;
                xMotivo = QStringLiteral("Revogação de CSC realizada com sucesso");
            }
        }
    }
    QString ret = QStringLiteral("<retAdmCscNFCe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") +
                  talvex::dfe::atributo(m.raiz(), "versao") + QStringLiteral("\">") +
                  el(QStringLiteral("tpAmb"), talvex::dfe::texto(m.raiz(), "tpAmb")) +
                  el(QStringLiteral("indOp"), indOp) + el(QStringLiteral("cStat"), QString::number(cStat)) +
                  el(QStringLiteral("xMotivo"), xMotivo);
    for (const SefazCsc& c : devolvidos)
        ret += QStringLiteral("<dadosCsc>") +
               el(QStringLiteral("idCsc"), QStringLiteral("%1").arg(c.idCsc, 6, 10, QLatin1Char('0'))) +
               el(QStringLiteral("codigoCsc"), c.codigoCsc) + QStringLiteral("</dadosCsc>");
    ret += QStringLiteral("</retAdmCscNFCe>");
    // No answer schema is published for the security codes.
    return conferida(QString(), ret, kWsdl + QStringLiteral("CscNFCe"), QStringLiteral("admCscNFCeResult"));
}

// --- authorisation, receipt and query by key ---

namespace {

// Returns the first group of the first match, or an empty text when nothing matches. The dot also
// matches line breaks, so a document spread over lines can be searched as one text.
QString sefazRegex(const QString& texto, const QString& padrao) {
    return QRegularExpression(padrao, QRegularExpression::DotMatchesEverythingOption)
        .match(texto)
        .captured(1);
}

} // namespace

// The entry stays until it is replaced, so resending the same key meets the same code again. The
// code need not be a refusal: protocolar treats 150 as an authorisation and 110 or 301 as a
// denial, and grants a protocol for them.
void SefazNFe::recusar(const QString& AChave, int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusas[AChave] = {AcStat, AxMotivo};
}

// Permission alone is not enough: the request must also ask for synchronous processing and carry
// exactly one document, otherwise a receipt is answered.
void SefazNFe::setSincronoConcedido(bool AValor) {
    std::lock_guard g(FMutex);
    FSincrono = AValor;
}

// The count is copied into a batch when it is received, so it must be set before sending; batches
// already waiting keep their own count.
void SefazNFe::setConsultasEmProcessamento(int AVezes) {
    std::lock_guard g(FMutex);
    FEmProcessamento = AVezes;
}

// Configures the route again with the same request schema and changes only the signature element.
// It touches no state of this object, hence no lock.
void SefazNFe::setConferirAssinatura(bool AValor) {
    FSim.configurar(sefaz_nfe::Autorizacao, {FPasta + QStringLiteral("enviNFe_v{versao}.xsd"),
                                             AValor ? QStringLiteral("infNFe") : QString()});
}

// Affects rejections only; authorisations and denials carry a protocol number in either case.
void SefazNFe::setProtocoloNasRecusas(bool AValor) {
    std::lock_guard g(FMutex);
    FProtocoloNasRecusas = AValor;
}

// Fixes the reception time written inside the protocols. The outer dhRecbto of the answers still
// comes from the clock, and an empty text returns the protocols to the clock too.
void SefazNFe::setInstante(const QString& ADhRecbto) {
    std::lock_guard g(FMutex);
    FInstante = ADhRecbto;
}

// The damage is kept per service and applies to its answers until another value, such as nenhuma,
// replaces it.
void SefazNFe::avariar(const QString& AServico, Avaria AAvaria) {
    std::lock_guard g(FMutex);
    FAvarias[AServico] = AAvaria;
}

// Reads FInstante without locking, because protocolar calls it while FMutex is already held.
QString SefazNFe::instante() const {
    return FInstante.isEmpty() ? agora() : FInstante;
}

// Delivers an answer either whole or with the damage set for its service. By then the responder
// has already recorded the request, so a document whose answer is lost here is still authorised
// and a query by key finds it. It takes FMutex itself, which is why responders call it after their
// own locked block has ended.
SefazResposta SefazNFe::avariada(const QString& servico, const QString& ret, const QString& schema,
                                 const QString& wsdl) {
    Avaria a = Avaria::nenhuma;
    {
        std::lock_guard g(FMutex);
        if (const auto i = FAvarias.find(servico); i != FAvarias.end())
            a = i->second;
    }
    SefazResposta r;
    switch (a) {
    case Avaria::nenhuma:
        return conferida(schema, ret, wsdl);
    case Avaria::outroAmbiente: {
        // Every tpAmb of the answer says the other environment.
        static const QRegularExpression amb(QStringLiteral("<tpAmb>([12])</tpAmb>"));
        // Swaps 1 and 2 throughout the answer, including the protocols embedded in it. The result
        // is still held to the schema, so the environment is the one thing wrong with it.
        return conferida(schema,
                         trocar(ret, amb,
                                [](const QString& v) {
                                    return QStringLiteral("<tpAmb>") +
                                           (v == QLatin1String("1") ? QStringLiteral("2")
                                                                    : QStringLiteral("1")) +
                                           QStringLiteral("</tpAmb>");
                                }),
                         wsdl);
    }
    case Avaria::outraChave: {
        // The keys of the answer become the key of another document of the same issuer (number + 1).
        static const QRegularExpression chave(QStringLiteral("<chNFe>([0-9]{44})</chNFe>"));
        // Only chNFe elements change, and the altered answer still has to pass the schema.
        return conferida(schema,
                         trocar(ret, chave,
                                [](const QString& k) {
                                    // Of the 44 digits, the first 25 stay, the next 9 are the
                                    // document number, then 9 more stay, and the last is the check
                                    // digit. A number 000000012 becomes 000000013, padded again to
                                    // nine places so that the later digits keep their positions.
                                    const QString outra =
                                        k.left(25) +
                                        QStringLiteral("%1").arg(k.mid(25, 9).toLongLong() + 1, 9, 10,
                                                                 QLatin1Char('0')) +
                                        k.mid(34, 9);
                                    int dv = 0;
                                    // The check digit is computed anew from the 43 digits, so that
                                    // the program meets a well-formed key of another document and
                                    // not merely a malformed one.
                                    RUVeDFeUtil::CalcularDigitoChave(dv, outra);
                                    return QStringLiteral("<chNFe>") + outra + QString::number(dv) +
                                           QStringLiteral("</chNFe>");
                                }),
                         wsdl);
    }
    case Avaria::falhaSoap:
        r.status = 500;
        // The prepared answer is dropped, but what the responder recorded stays.
        r.body =
            SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("Erro interno no servidor"));
        return r;
    case Avaria::html500:
        r.status = 500;
        // Sent as a web page instead of XML, as when something in front of the service answers in
        // its place.
        r.contentType = "text/html; charset=utf-8";
        // The escapes are the UTF-8 bytes of the accented letters, in line with the charset above.
        // A letter that is not a hexadecimal digit follows each sequence, so the escape ends where
        // it should.
        r.body = "<html><head><title>500 - Erro interno</title></head><body><h1>Servi\xc3\xa7o "
                 "indispon\xc3\xadvel</h1></body></html>";
        return r;
    case Avaria::corpoTruncado: {
        r = conferida(schema, ret, wsdl);
        // The answer is built and checked first and then cut to two thirds, 900 bytes to 600, so
        // that the missing end is its only defect.
        r.body = r.body.substr(0, r.body.size() * 2 / 3);
        return r;
    }
    }
    // Reached only if the value matches none of the cases above; the answer then goes out
    // undamaged.
    return conferida(schema, ret, wsdl);
}

// Acts on protocols made from now on; those already stored keep the digest they were given and are
// answered with it.
void SefazNFe::setDigestErrado(bool AValor) {
    std::lock_guard g(FMutex);
    FDigestErrado = AValor;
}

// Holds the keys that were granted a protocol, so denied documents are listed too, and cancelled
// ones stay in the list.
QStringList SefazNFe::autorizadas() const {
    std::lock_guard g(FMutex);
    QStringList r;
    for (const auto& [chave, a] : FAutorizadas)
        r << chave;
    return r;
}

// Gives the number of the document's own protocol, also after a cancellation, whose number is kept
// apart. An unknown key gives an empty text.
QString SefazNFe::protocolo(const QString& AChave) const {
    std::lock_guard g(FMutex);
    const auto i = FAutorizadas.find(AChave);
    return i == FAutorizadas.end() ? QString() : i->second.nProt;
}

// The events come as complete procEventoNFe elements, with the event and the authority's answer
// together; an unknown key gives an empty list.
QStringList SefazNFe::eventos(const QString& AChave) const {
    std::lock_guard g(FMutex);
    const auto i = FAutorizadas.find(AChave);
    return i == FAutorizadas.end() ? QStringList() : i->second.eventos;
}

// Contains the documents as they stood in the request, in order of arrival, including those that
// were then refused.
QStringList SefazNFe::documentosRecebidos() const {
    std::lock_guard g(FMutex);
    return FRecebidos;
}

// Joins the two-digit state code and thirteen digits of a rising sequence: with state 35 and a
// sequence just raised to 1 the result is 351000000000001. The large base keeps the second part at
// thirteen digits. It takes no lock, so the caller must hold FMutex for numbers to stay unique.
// Receipts draw on the same sequence.
QString SefazNFe::novoProtocolo(int cUF) {
    return QStringLiteral("%1%2")
        .arg(cUF, 2, 10, QLatin1Char('0'))
        .arg(++FSequencia + 1000000000000LL, 13, 10, QLatin1Char('0'));
}

// Puts a document into the cancelled state directly, without a request from the program.
// APorEvento chooses the form in which the query by key will show it: a signed cancellation event,
// or the older retCancNFe block.
void SefazNFe::cancelar(const QString& AChave, bool APorEvento) {
    std::lock_guard g(FMutex);
    // Indexing creates the record if the key is unknown, but such a record has no protocol number
    // for the event to quote, so the document is normally authorised first.
    Autorizada& a = FAutorizadas[AChave];
    const int cUF = AChave.left(2).toInt();
    const QString nProt = novoProtocolo(cUF);
    if (!APorEvento) {
        namespace ic = talvex::nfe::campos::infCanc;
        a.cStat = 101;
        a.xMotivo = QStringLiteral("Cancelamento de NF-e homologado");
        // No namespace is declared, because responderConsulta places this text inside
        // retConsSitNFe, which declares it.
        a.retCancNFe = QStringLiteral("<retCancNFe versao=\"4.00\"><infCanc>") +
                       el(ic::tpAmb, QStringLiteral("2")) + el(ic::verAplic, QStringLiteral("SIM_NFE")) +
                       el(ic::cStat, QStringLiteral("101")) + el(ic::xMotivo, a.xMotivo) +
                       el(ic::cUF, QString::number(cUF)) + el(ic::chNFe, AChave) + el(ic::dhRecbto, agora()) +
                       el(ic::nProt, nProt) + QStringLiteral("</infCanc></retCancNFe>");
        return;
    }
    a.cStat = 135;
    a.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    // The issuer's CNPJ is read out of the access key, where it fills the 14 digits after the
    // first 6.
    const QString cnpj = AChave.mid(6, 14);
    // The Id joins the event type, the key and a two-digit sequence, here 01. The nProt inside
    // detEvento is the protocol being cancelled, while the new number goes into the retEvento
    // below.
    const QString evento = QStringLiteral("<evento xmlns=\"") + kNs +
                           QStringLiteral("\" versao=\"1.00\"><infEvento Id=\"ID110111") + AChave +
                           QStringLiteral("01\">") + el(QStringLiteral("cOrgao"), QString::number(cUF)) +
                           el(QStringLiteral("tpAmb"), "2") + el(QStringLiteral("CNPJ"), cnpj) +
                           el(QStringLiteral("chNFe"), AChave) + el(QStringLiteral("dhEvento"), agora()) +
                           el(QStringLiteral("tpEvento"), "110111") + el(QStringLiteral("nSeqEvento"), "1") +
                           el(QStringLiteral("verEvento"), "1.00") +
                           QStringLiteral("<detEvento versao=\"1.00\">") +
                           el(QStringLiteral("descEvento"), QStringLiteral("Cancelamento")) +
                           el(QStringLiteral("nProt"), a.nProt) +
                           el(QStringLiteral("xJust"), QStringLiteral("Pedido do cliente desfeito")) +
                           QStringLiteral("</detEvento></infEvento></evento>");
    // Signing happens with the namespace still declared, since the digest covers the names with
    // their namespace. FMutex is held during this call.
    QString assinado = FSim.assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
    // An XML declaration may stand only at the start of a document, and this text ends up in the
    // middle of the query's answer.
    assinado.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    // Once the event sits inside retConsSitNFe it inherits the same default namespace, so the
    // names mean what they meant when signed. The signature's own namespace is a different text
    // and is not removed.
    assinado.replace(QStringLiteral(" xmlns=\"") + kNs + QLatin1Char('"'), QString());
    a.eventos << QStringLiteral("<procEventoNFe versao=\"1.00\">") + assinado +
                     QStringLiteral("<retEvento versao=\"1.00\"><infEvento>") +
                     el(QStringLiteral("tpAmb"), "2") +
                     el(QStringLiteral("verAplic"), QStringLiteral("SIM_NFE")) +
                     el(QStringLiteral("cOrgao"), QString::number(cUF)) + el(QStringLiteral("cStat"), "135") +
                     el(QStringLiteral("xMotivo"), a.xMotivo) + el(QStringLiteral("chNFe"), AChave) +
                     el(QStringLiteral("tpEvento"), "110111") +
                     el(QStringLiteral("xEvento"), QStringLiteral("Cancelamento")) +
                     el(QStringLiteral("nSeqEvento"), "1") + el(QStringLiteral("dhRegEvento"), agora()) +
                     el(QStringLiteral("nProt"), nProt) +
                     QStringLiteral("</infEvento></retEvento></procEventoNFe>");
}

// Decides the fate of one document and returns its protNFe. A code set with recusar comes first,
// then 204 for a key already on record, and otherwise 100. The caller must hold FMutex, as this
// reads and writes the shared records and draws protocol numbers.
QString SefazNFe::protocolar(const QString& nfe, const QString& tpAmb, int cUF) {
    // Key and digest are read from the document's text; without a match they are empty, and the
    // answer schema then decides whether the protocol can pass.
    const QString chave = sefazRegex(nfe, QStringLiteral("<infNFe[^>]*Id=\"NFe([0-9]{44})\""));
    QString digest = sefazRegex(nfe, QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    int cStat = 100;
    QString xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    if (const auto r = FRecusas.find(chave); r != FRecusas.end()) {
        cStat = r->second.first;
        xMotivo = r->second.second;
    } else if (FAutorizadas.count(chave)) {
        cStat = 204;
        xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:") + FAutorizadas[chave].nProt +
                  QStringLiteral("]");
    }
    // In a SHA-1 digest of 28 characters ending in one equals sign, positions 0 to 25 are swapped
    // and position 26 is kept. Digits and signs have no case and stay as they are.
    if (FDigestErrado) {
        // The document's digest with the case of its letters swapped: another value in Base64.
        // (The last character before the padding keeps its case: it carries the final bits.)
        for (qsizetype i = 0; i + 2 < digest.size(); ++i)
            digest[i] = digest[i].isUpper() ? digest[i].toLower() : digest[i].toUpper();
    }
    // The pieces are appended in the order the schema prescribes: the protocol number and digest
    // follow the time, and the status code comes after them.
    QString inf = el(QStringLiteral("tpAmb"), tpAmb) +
                  el(QStringLiteral("verAplic"), QStringLiteral("SIM_NFE")) +
                  el(QStringLiteral("chNFe"), chave) + el(QStringLiteral("dhRecbto"), instante());
    // Authorised and denied documents both receive a protocol with number and digest and are
    // stored; other codes are plain rejections.
    const bool autorizada = cStat == 100 || cStat == 150;
    const bool denegada = cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302 || cStat == 303;
    QString nProt;
    if (autorizada || denegada) {
        nProt = novoProtocolo(cUF);
        inf += el(QStringLiteral("nProt"), nProt) + el(QStringLiteral("digVal"), digest);
    } else if (FProtocoloNasRecusas) {
        // A duplicate repeats the number of the document on record, and other rejections draw a
        // new one. nProt itself stays empty on this path, so the rejection is not stored below.
        const auto anterior = FAutorizadas.find(chave);
        inf +=
            el(QStringLiteral("nProt"),
               cStat == 204 && anterior != FAutorizadas.end() ? anterior->second.nProt : novoProtocolo(cUF));
    }
    inf += el(QStringLiteral("cStat"), QString::number(cStat)) + el(QStringLiteral("xMotivo"), xMotivo);
    const QString prot =
        QStringLiteral("<protNFe versao=\"4.00\"><infProt>") + inf + QStringLiteral("</infProt></protNFe>");
    // A rejected document leaves no trace in FAutorizadas: a query answers 217 for it, and after a
    // 204 the earlier record is untouched.
    if (!nProt.isEmpty()) {
        Autorizada& a = FAutorizadas[chave];
        a.protNFe = prot;
        a.nProt = nProt;
        a.xMotivo = xMotivo;
        a.cStat = cStat;
    }
    return prot;
}

// Answers a batch either with the protocol at once (104) or with a receipt (103) that
// responderRecibo resolves later. The documents are judged on arrival in both cases.
SefazResposta SefazNFe::responderAutorizacao(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    const TRUVeXmlNode* raiz = m.raiz();
    const QString versao = talvex::dfe::atributo(raiz, "versao");
    const bool sincrono = talvex::dfe::texto(raiz, "indSinc") == QLatin1String("1");
    QStringList documentos;
    // The documents are cut from the raw text so that they are recorded exactly as sent. The class
    // after the name demands a space or a closing bracket, which keeps elements whose names merely
    // begin with NFe from matching.
    static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = nfe.globalMatch(r.dados); it.hasNext();)
        documentos << it.next().captured(0);
    // The environment and state of the first document serve for the whole batch; with no document
    // found the text is empty rather than an invalid access.
    const QString primeiro = documentos.value(0);
    const QString tpAmb = sefazRegex(primeiro, QStringLiteral("<tpAmb>([12])</tpAmb>"));
    const int cUF = sefazRegex(primeiro, QStringLiteral("<cUF>([0-9]{2})</cUF>")).toInt();
    QString ret = QStringLiteral("<retEnviNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") + el(QStringLiteral("tpAmb"), tpAmb) +
                  el(QStringLiteral("verAplic"), QStringLiteral("SIM_NFE"));
    {
        std::lock_guard g(FMutex);
        // Recorded before any decision, so that refused documents also appear in
        // documentosRecebidos.
        FRecebidos << documentos;
        // Two documents with indSinc 1 therefore still take the receipt path.
        if (sincrono && FSincrono && documentos.size() == 1) {
            ret += el(QStringLiteral("cStat"), "104") +
                   el(QStringLiteral("xMotivo"), QStringLiteral("Lote processado")) +
                   el(QStringLiteral("cUF"), QString::number(cUF)) + el(QStringLiteral("dhRecbto"), agora()) +
                   protocolar(primeiro, tpAmb, cUF);
        } else {
            // The protocols are made now and merely held back, so the keys are already on record
            // before the receipt is queried, and a refusal set after sending has no effect on this
            // batch.
            Lote lote;
            lote.cUF = cUF;
            lote.versao = versao;
            lote.restantes = FEmProcessamento;
            for (const QString& d : documentos)
                lote.protocolos << protocolar(d, tpAmb, cUF);
            // Drawn after the protocols: in a fresh batch of one document from state 35, the
            // protocol ends in 1 and the receipt in 2. The leading state code is what
            // responderRecibo reads back.
            const QString nRec = novoProtocolo(cUF);
            FLotes[nRec] = lote;
            ret += el(QStringLiteral("cStat"), "103") +
                   el(QStringLiteral("xMotivo"), QStringLiteral("Lote recebido com sucesso")) +
                   el(QStringLiteral("cUF"), QString::number(cUF)) + el(QStringLiteral("dhRecbto"), agora()) +
                   QStringLiteral("<infRec>") + el(QStringLiteral("nRec"), nRec) +
                   el(QStringLiteral("tMed"), "1") + QStringLiteral("</infRec>");
        }
    }
    ret += QStringLiteral("</retEnviNFe>");
    // Called outside the locked block, because avariada takes FMutex itself.
    return avariada(sefaz_nfe::Autorizacao, ret, FPasta + QStringLiteral("retEnviNFe_v%1.xsd").arg(versao),
                    kWsdl + QStringLiteral("NFeAutorizacao4"));
}

// Answers 106 for an unknown receipt, 105 while the batch still has waiting turns, and 104 with
// its protocols after that.
SefazResposta SefazNFe::responderRecibo(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    const QString versao = talvex::dfe::atributo(m.raiz(), "versao");
    const QString nRec = talvex::dfe::texto(m.raiz(), "nRec");
    const QString tpAmb = talvex::dfe::texto(m.raiz(), "tpAmb");
    QString corpo;
    // The receipt starts with the state code, as novoProtocolo writes it, so even the answer for
    // an unknown receipt can name a state.
    int cUF = nRec.left(2).toInt();
    {
        std::lock_guard g(FMutex);
        const auto i = FLotes.find(nRec);
        if (i == FLotes.end()) {
            corpo = el(QStringLiteral("cStat"), "106") +
                    el(QStringLiteral("xMotivo"), QStringLiteral("Lote não localizado")) +
                    el(QStringLiteral("cUF"), QString::number(cUF)) + el(QStringLiteral("dhRecbto"), agora());
        } else if (i->second.restantes > 0) {
            // Each query uses up one turn: with 2 set at reception, the answers are 105, 105 and
            // then 104.
            --i->second.restantes;
            corpo = el(QStringLiteral("cStat"), "105") +
                    el(QStringLiteral("xMotivo"), QStringLiteral("Lote em processamento")) +
                    el(QStringLiteral("cUF"), QString::number(cUF)) + el(QStringLiteral("dhRecbto"), agora());
        } else {
            // The batch is not removed, so asking again returns the same protocols.
            corpo = el(QStringLiteral("cStat"), "104") +
                    el(QStringLiteral("xMotivo"), QStringLiteral("Lote processado")) +
                    el(QStringLiteral("cUF"), QString::number(cUF)) +
                    el(QStringLiteral("dhRecbto"), agora()) + i->second.protocolos.join(QString());
        }
    }
    const QString ret = QStringLiteral("<retConsReciNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") +
                        versao + QStringLiteral("\">") + el(QStringLiteral("tpAmb"), tpAmb) +
                        el(QStringLiteral("verAplic"), QStringLiteral("SIM_NFE")) +
                        el(QStringLiteral("nRec"), nRec) + corpo + QStringLiteral("</retConsReciNFe>");
    return avariada(sefaz_nfe::RetAutorizacao, ret,
                    FPasta + QStringLiteral("retConsReciNFe_v%1.xsd").arg(versao),
                    kWsdl + QStringLiteral("NFeRetAutorizacao4"));
}

// Shows the present state of a document: its latest code and reason, followed by the original
// protocol, a cancellation in the older form if there is one, and the registered events. An
// unknown key gets 217.
SefazResposta SefazNFe::responderConsulta(const SefazRequisicao& r) {
    const Mensagem m(r.dados);
    const QString versao = talvex::dfe::atributo(m.raiz(), "versao");
    const QString chave = talvex::dfe::texto(m.raiz(), "chNFe");
    const QString tpAmb = talvex::dfe::texto(m.raiz(), "tpAmb");
    namespace rc = talvex::nfe::campos::retConsSitNFe;
    QString ret = QStringLiteral("<retConsSitNFe xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") + el(rc::tpAmb, tpAmb) + el(rc::verAplic, QStringLiteral("SIM_NFE"));
    {
        std::lock_guard g(FMutex);
        const auto i = FAutorizadas.find(chave);
        if (i == FAutorizadas.end()) {
            ret += el(rc::cStat, QStringLiteral("217")) +
                   el(rc::xMotivo, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")) +
                   el(rc::cUF, chave.left(2)) + el(rc::dhRecbto, agora()) + el(rc::chNFe, chave);
        } else {
            // The stored fragments are appended as raw XML, without el, which would escape them.
            // An event cancellation shows 135 here while the embedded protocol still carries its
            // original code.
            const Autorizada& a = i->second;
            ret += el(rc::cStat, QString::number(a.cStat)) + el(rc::xMotivo, a.xMotivo) +
                   el(rc::cUF, chave.left(2)) + el(rc::dhRecbto, agora()) + el(rc::chNFe, chave) + a.protNFe +
                   a.retCancNFe + a.eventos.join(QString());
        }
    }
    ret += QStringLiteral("</retConsSitNFe>");
    return avariada(sefaz_nfe::Consulta, ret, FPasta + QStringLiteral("retConsSitNFe_v%1.xsd").arg(versao),
                    kWsdl + QStringLiteral("NFeConsultaProtocolo4"));
}

// --- events ---

std::vector<SefazNFe::EventoRecebido> SefazNFe::eventosRecebidos() const {
    std::lock_guard g(FMutex);
    return FEventos;
}

// Refuses later batches as a whole until it is called again; a code of 0 turns the refusal off.
void SefazNFe::recusarLoteEventos(int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    FRecusaLoteEventos = {AcStat, AxMotivo};
}

// Serves both event routes, which is why the route is passed in and stored with what is received.
// The batch gets one code and each event its own; an event linked to a known document is also
// added to that document's record, where the query by key finds it.
SefazResposta SefazNFe::responderEvento(const SefazRequisicao& r, const QString& rota) {
    const Mensagem m(r.dados);
    const TRUVeXmlNode* raiz = m.raiz();
    const QString versao = talvex::dfe::atributo(raiz, "versao");
    // The raw text of the events is kept beside the parsed nodes, because rebuilding an event from
    // nodes could alter what was signed. Text and node are paired by position, so both lists must
    // follow the order of the batch.
    static const QRegularExpression evento(QStringLiteral("<evento[ >].*?</evento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList textos;
    for (auto it = evento.globalMatch(r.dados); it.hasNext();)
        textos << it.next().captured(0);
    const std::vector<const TRUVeXmlNode*> eventos = talvex::dfe::filhos(raiz, "evento");
    // The first event supplies the environment and the cOrgao of the batch answer.
    const TRUVeXmlNode* primeiro =
        eventos.empty() ? nullptr : talvex::dfe::filho(eventos.front(), "infEvento");
    const QString tpAmb = talvex::dfe::texto(primeiro, "tpAmb");
    const QString cOrgao = talvex::dfe::texto(primeiro, "cOrgao");
    QString ret = QStringLiteral("<retEnvEvento xmlns=\"") + kNs + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") + el(QStringLiteral("idLote"), talvex::dfe::texto(raiz, "idLote")) +
                  el(QStringLiteral("tpAmb"), tpAmb) +
                  el(QStringLiteral("verAplic"), QStringLiteral("SIM_EVENTO")) +
                  el(QStringLiteral("cOrgao"), cOrgao);
    {
        std::lock_guard g(FMutex);
        // This path returns before the loop, so a refused batch leaves nothing in
        // eventosRecebidos. Calling conferida under the lock works because it does not touch
        // FMutex.
        if (FRecusaLoteEventos.first != 0) {
            ret += el(QStringLiteral("cStat"), QString::number(FRecusaLoteEventos.first)) +
                   el(QStringLiteral("xMotivo"), FRecusaLoteEventos.second) +
                   QStringLiteral("</retEnvEvento>");
            return conferida(FPasta + QStringLiteral("retEnvEvento_v%1.xsd").arg(versao), ret,
                             kWsdl + QStringLiteral("NFeRecepcaoEvento4"));
        }
        // 128 says just that the batch was handled; the result of an event is in its own
        // retEvento, even when that is a rejection.
        ret += el(QStringLiteral("cStat"), "128") +
               el(QStringLiteral("xMotivo"), QStringLiteral("Lote de Evento Processado"));
        for (size_t i = 0; i < eventos.size(); ++i) {
            const TRUVeXmlNode* inf = talvex::dfe::filho(eventos[i], "infEvento");
            // The values are matched to the fields by position, so their order has to follow the
            // declaration. registrado is set further down, once the event is accepted.
            EventoRecebido rec{r.autorizador,
                               rota,
                               talvex::dfe::texto(inf, "chNFe"),
                               talvex::dfe::texto(inf, "tpEvento"),
                               talvex::dfe::texto(inf, "nSeqEvento"),
                               talvex::dfe::atributo(inf, "Id"),
                               textos.value(qsizetype(i))};
            // Key, type and sequence number together identify an event, and only registered ones
            // count. A repeat within the same batch is caught too, because each event is stored
            // before the next is examined; the same type with the next sequence number is
            // accepted.
            const bool duplicado =
                std::any_of(FEventos.begin(), FEventos.end(), [&](const EventoRecebido& e) {
                    return e.registrado && e.chNFe == rec.chNFe && e.tpEvento == rec.tpEvento &&
                           e.nSeqEvento == rec.nSeqEvento;
                });
            const auto autorizada = FAutorizadas.find(rec.chNFe);
            // Starts from registered but not linked, the result for a document not on record here.
            // A duplicate is tested first and so takes precedence over the link.
            int cStat = 136;
            QString xMotivo = QStringLiteral("Evento registrado, mas não vinculado a NF-e");
            if (duplicado) {
                cStat = 573;
                xMotivo = QStringLiteral("Rejeição: Duplicidade de Evento");
            } else if (autorizada != FAutorizadas.end()) {
                cStat = 135;
                xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
            }
            const int cUF = rec.chNFe.left(2).toInt();
            // The answer names the event in 5 to 60 characters.
            QString xEvento = talvex::dfe::texto(talvex::dfe::filho(inf, "detEvento"), "descEvento").left(60);
            // A four-letter name such as EPEC becomes Evento EPEC, eleven characters; even an
            // empty name reaches the minimum, since the prefix with its space has seven.
            if (xEvento.size() < 5)
                xEvento = QStringLiteral("Evento ") + xEvento;
            // The same text serves the answer and the copy stored with the document, so the two
            // agree on time and protocol number.
            QString resposta =
                el(QStringLiteral("tpAmb"), tpAmb) +
                el(QStringLiteral("verAplic"), QStringLiteral("SIM_EVENTO")) +
                el(QStringLiteral("cOrgao"), talvex::dfe::texto(inf, "cOrgao")) +
                el(QStringLiteral("cStat"), QString::number(cStat)) + el(QStringLiteral("xMotivo"), xMotivo) +
                el(QStringLiteral("chNFe"), rec.chNFe) + el(QStringLiteral("tpEvento"), rec.tpEvento) +
                el(QStringLiteral("xEvento"), xEvento) + el(QStringLiteral("nSeqEvento"), rec.nSeqEvento) +
                el(QStringLiteral("dhRegEvento"), agora());
            // A duplicate receives no protocol number and is not marked as registered.
            if (cStat != 573) {
                // Without a key the state code is 0, and 91 then takes its place as the prefix.
                resposta += el(QStringLiteral("nProt"), novoProtocolo(cUF == 0 ? 91 : cUF));
                rec.registrado = true;
                // Only this event type changes the state of the document; others are linked and
                // leave its code as it was. The iterator is valid here because 135 is set only
                // when the key was found.
                if (cStat == 135 && rec.tpEvento == QLatin1String("110111")) {
                    autorizada->second.cStat = 135;
                    autorizada->second.xMotivo = xMotivo;
                }
                // The query by key answers the document with its registered events, as the authority does.
                if (cStat == 135) {
                    // The namespace is stripped from a copy, for the same reason as in cancelar,
                    // so that rec.evento still holds the event as sent.
                    QString enviado = rec.evento;
                    enviado.replace(QStringLiteral(" xmlns=\"") + kNs + QLatin1Char('"'), QString());
                    autorizada->second.eventos
                        << QStringLiteral("<procEventoNFe versao=\"1.00\">") + enviado +
                               QStringLiteral("<retEvento versao=\"1.00\"><infEvento>") + resposta +
                               QStringLiteral("</infEvento></retEvento></procEventoNFe>");
                }
            }
            // Duplicates are recorded as well. Adding the event after the test above keeps it from
            // being compared with itself.
            FEventos.push_back(rec);
            ret += QStringLiteral("<retEvento versao=\"") + versao + QStringLiteral("\"><infEvento>") +
                   resposta + QStringLiteral("</infEvento></retEvento>");
        }
    }
    ret += QStringLiteral("</retEnvEvento>");
    return conferida(FPasta + QStringLiteral("retEnvEvento_v%1.xsd").arg(versao), ret,
                     kWsdl + QStringLiteral("NFeRecepcaoEvento4"));
}

} // namespace talvex::test
