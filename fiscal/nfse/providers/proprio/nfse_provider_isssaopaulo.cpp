/*
 * Writes and reads São Paulo's RPS, reads its NFS-e, and builds the city's sending, query and
 * cancellation requests. Field layouts drive both directions, calling by name the hooks that
 * TNFSeW_ISSSaoPaulo::Ganchos() builds once for writer and reader alike. In the provider,
 * FPVersaoDFe selects the schemas, the production address and the shape of the signed text, so the
 * version has to be adopted before any of them is used. On sending, each note is signed first,
 * then written to XML, then copied into the batch, since the XML has to carry the signature.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_isssaopaulo.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ibscbs.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_isssaopaulo.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_util.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace talvex::nfse {

namespace {

namespace cs = campos::isssaopaulo;
namespace grSP = campos::isssaopaulo::Grupo;
namespace rtSP = campos::isssaopaulo::Retorno;

// The value left-padded with "0" (or right-padded with blanks) to the width, cut to it when longer.
QString aLargura(const QString& v, int largura, QChar enchimento = QLatin1Char('0'), bool aDireita = false) {
    // The cut keeps the left end: "123456789" at width 8 gives "12345678". A text of exactly the
    // width comes back unchanged.
    if (v.size() >= largura)
        return v.left(largura);
    // Qt names the side where the text stands, not the side filled: leftJustified puts the filling
    // on the right.
    return aDireita ? v.leftJustified(largura, enchimento) : v.rightJustified(largura, enchimento);
}

// An amount in cents, fifteen digits.
QString centavos(double v) {
    // The value is formatted with two decimals before the point is dropped, so the last two digits
    // are the cents: 1500.5 gives "1500.50", then "150050", then "000000000150050".
    return aLargura(onlyDigits(talvex::dfe::formatDecimal(v, 2)), 15);
}

// Kind of a document by its digits: "3" none, "1" a CPF, "2" a CNPJ, nothing beyond.
QString tipoDocumento(const QString& digitos) {
    // Expects a text already reduced to digits and judges by length alone, with no check digits:
    // eleven digits or fewer count as a CPF, twelve to fourteen as a CNPJ.
    if (digitos.isEmpty())
        return QStringLiteral("3");
    if (digitos.size() <= 11)
        return QStringLiteral("1");
    if (digitos.size() <= 14)
        return QStringLiteral("2");
    return QString();
}

// The text in the code page the city's signature check reads; a character outside it refused, naming the
// field, as it would sign other bytes than the ones the city compares.
QByteArray ansi(const QString& texto, const char* campo) {
    QStringEncoder enc("windows-1252");
    const QByteArray b = enc.encode(texto);
    // Two tests: the encoder's own error flag, and a round trip that also refuses a text which
    // decodes to something different although no error was flagged.
    if (enc.hasError() || talvex::dfe::decodeAnsi(b) != texto)
        throw ERUVeNFSeException(
            QStringLiteral(
                "O campo %1 (\"%2\") tem caracteres que a assinatura da Prefeitura de São Paulo não "
                "aceita: use apenas letras, números e sinais comuns.")
                .arg(QString::fromUtf8(campo), texto));
    return b;
}

// "1500.00" gives "1500"; "1500.50" stays.
QString totalDoLote(double v) {
    QString s = talvex::dfe::formatDecimal(v, 2);
    // With two decimals the ".00" can stand only at the end, so 1000.00 gives "1000" and 0.00
    // gives "0".
    const int i = int(s.indexOf(QLatin1String(".00")));
    if (i >= 0)
        s.remove(i, 3);
    return s;
}

} // namespace

// --- the RPS element --------------------------------------------------------------------------------------

// Any version but 2.00 writes layout 1, the one its schemas check.
bool TNFSeW_ISSSaoPaulo::Versao2() const {
    // The writer chooses its layout by VersaoNFSe, while the provider signs by FPVersaoDFe. The
    // two have to agree, or the signature would cover a different layout from the one written.
    return VersaoNFSe == TVersaoNFSe::ve200;
}

// Turns a percentage into the fraction written in the XML, with two to four decimals. Zero, a
// negative rate and NaN all give "0", which is why the test is written as a negated comparison.
QString TNFSeW_ISSSaoPaulo::AliquotaComoFracao(double a) {
    if (!(a > 0))
        return QStringLiteral("0");
    QString s = talvex::dfe::formatDecimal(a / 100.0, 4);
    // Drops trailing zeros while more than two decimals remain: 5 gives "0.0500" and ends as
    // "0.05"; 2.5 gives "0.0250" and ends as "0.025"; 10 ends as "0.10".
    while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) > 3)
        s.chop(1);
    return s;
}

// The table is built on the first call and then shared by all writers and readers, so a hook must
// take the note, provider, writer and reader from its Contexto and never capture one of them.
const leiaute::Ganchos& TNFSeW_ISSSaoPaulo::Ganchos() {
    static const leiaute::Ganchos g = [] {
        // Dereferences the context's writer and casts it to this class, so a hook built on it, the
        // version conditions among them, can run only in a context that carries such a writer.
        const auto escritor = [](const Contexto& c) -> TNFSeW_ISSSaoPaulo& {
            return static_cast<TNFSeW_ISSSaoPaulo&>(*c.escritor);
        };
        // The helpers are captured by value, here and below, because the hooks outlive this
        // initialiser.
        const auto v2 = [escritor](const Contexto& c) { return escritor(c).Versao2(); };
        const auto comDocumento = [](const Contexto& c) {
            return !talvex::text::onlyLettersAndDigits(c.nota.Tomador.IdentificacaoTomador.CpfCnpj).isEmpty();
        };
        // Written, never read back: the RPS does not carry them apart.
        const auto nada = [](const Contexto&, const TRUVeXmlNode*, const Campo&, const Ref&) {};
        // The strings registered below are the keys by which hooks are looked up, so renaming one
        // means renaming it wherever it is used.
        leiaute::Ganchos h;
        h.condicao("v2", v2)
            .condicao("v1", [v2](const Contexto& c) { return !v2(c); })
            .condicao("intermediario",
                      [](const Contexto& c) {
                          return !onlyDigits(c.nota.Intermediario.Identificacao.CpfCnpj).isEmpty();
                      })
            // The taker by its document (letters or digits), else (2.00 only) by its NIF.
            .condicao("tomadorComDocumento", comDocumento)
            .condicao("tomadorSemDocumento", [comDocumento](const Contexto& c) { return !comDocumento(c); })
            .condicao("tomadorIdentificado",
                      [v2, comDocumento](const Contexto& c) {
                          return comDocumento(c) ||
                                 (v2(c) && !c.nota.Tomador.IdentificacaoTomador.Nif.isEmpty());
                      })
            .condicao("foraDoMunicipio",
                      [](const Contexto& c) {
                          // True for everything but the three kinds listed. A suspended tax,
                          // ttTribnoMunSuspensa, therefore passes as well, whereas LerXmlNfse
                          // counts it with the city's own when it picks the place of incidence.
                          const TTipoTributacaoRPS tt = c.nota.TipoTributacaoRPS;
                          return tt != TTipoTributacaoRPS::ttTribnoMun &&
                                 tt != TTipoTributacaoRPS::ttTribnoMunIsento &&
                                 tt != TTipoTributacaoRPS::ttTribnoMunImune;
                      })
            .condicao(
                "inicialCobrado",
                [v2](const Contexto& c) { return v2(c) && c.nota.Servico.Valores.ValorInicialCobrado > 0; })
            .condicao("finalCobrado",
                      [v2](const Contexto& c) {
                          // The exact complement of "inicialCobrado" within 2.00: one of the two
                          // holds there and neither in layout 1. TextoAssinaturaRps repeats the
                          // same test to choose the amount it signs, so a change here has to be
                          // made there too.
                          return v2(c) && !(c.nota.Servico.Valores.ValorInicialCobrado > 0);
                      })
            .condicao("localPrestacao",
                      [v2](const Contexto& c) { return v2(c) && !c.nota.Servico.CodigoMunicipio.isEmpty(); })
            .condicao("paisPrestacao",
                      [v2](const Contexto& c) { return v2(c) && c.nota.Servico.CodigoMunicipio.isEmpty(); })
            .condicao("ibsCbs",
                      [v2](const Contexto& c) {
                          // A filled cClassTrib is enough to write the group, even when
                          // Informado() says no.
                          const TIBSCBSDPS& ib = c.nota.IBSCBS;
                          return v2(c) && (ib.Informado() || !ib.valores.trib.gIBSCBS.cClassTrib.isEmpty());
                      })
            .codigos<TTipoTributacaoRPS>("tributacao", &IRUVeNFSeXProvider::TipoTributacaoRPSToStr,
                                         &IRUVeNFSeXProvider::StrToTipoTributacaoRPS)
            .conversao(
                "fracao",
                [](const Contexto&, const Ref& r) { return AliquotaComoFracao(double(r.decimal())); },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo, const Ref& r) {
                    // Undoes AliquotaComoFracao: the field is read with four decimals and
                    // multiplied by 100, so 0.05 in the XML becomes 5 in the note.
                    r.decimal() =
                        leiaute::decimalLido(c, pai, campo.comTipo(TRUVeTipoCampo::tcDe4, 6), 0) * 100.0;
                })
            .conversao(
                "suspensa",
                [](const Contexto&, const Ref& r) {
                    // Only the administrative suspension gives "1"; every other value gives "0".
                    return r.como<TnfseExigibilidadeISS>() ==
                                   TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo
                               ? QStringLiteral("1")
                               : QStringLiteral("0");
                },
                nada)
            .conversao(
                "siglaPais",
                [](const Contexto&, const Ref& r) { return CodigoPaisToSiglaISO2(*static_cast<int*>(r.p)); },
                nada)
            // The city's line break is "|": the model's mark and its own line breaks both become one.
            .conversao(
                "discriminacao",
                [](const Contexto& c, const Ref& r) {
                    // "\r\n" has to be replaced before its two halves. Otherwise "a\r\nb" would
                    // become "a||b", two breaks where the text has one.
                    const QString quebra = c.provedor.GetConfigGeral().QuebradeLinha;
                    QString d = leiaute::comQuebras(c, r.texto());
                    return d.replace(QStringLiteral("\r\n"), quebra)
                        .replace(QLatin1Char('\n'), quebra)
                        .replace(QLatin1Char('\r'), quebra);
                },
                leiaute::conversoesComuns().conversaoDe("semQuebras")->ler)
            .par("opcaoSimples", TnfseSimNao::snNao, "0", TnfseSimNao::snSim, "1")
            .conversao(
                "instante", [](const Contexto&, const Ref&) { return QString(); },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo, const Ref& r) {
                    r.data() = leiaute::instanteLido(c, pai, campo, r.data());
                })
            // A cancelled note ("C") with the date of its cancellation.
            .lido("situacaoNfe",
                  [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                      // Any other status leaves the note as it stands, which is why LerXmlNfse
                      // sets it to normal before the layout is read.
                      if (leiaute::textoLido(pai, campo) != QLatin1String("C"))
                          return;
                      c.nota.SituacaoNfse = TStatusNFSe::snCancelado;
                      c.nota.NfseCancelamento.DataHora = leiaute::instanteLido(
                          c, pai, cs::NFe::DataCancelamento, c.nota.NfseCancelamento.DataHora);
                  })
            .cpfCnpj(
                "documentoPrestador",
                [](const Contexto& c) -> QString& { return c.nota.Prestador.IdentificacaoPrestador.CpfCnpj; },
                cs::Rps::CNPJ, cs::Rps::CPF)
            .documento(
                "documentoTomador",
                [](const Contexto& c) -> QString& { return c.nota.Tomador.IdentificacaoTomador.CpfCnpj; },
                cs::Rps::CNPJ, cs::Rps::CPF)
            .cpfCnpj(
                "documentoIntermediario",
                [](const Contexto& c) -> QString& { return c.nota.Intermediario.Identificacao.CpfCnpj; },
                cs::Rps::CNPJ, cs::Rps::CPF)
            .grupo(
                "ibsCbs",
                [escritor](const Contexto& c, const QString&) {
                    // Called on the concrete writer, so the group passes through this class's
                    // GerarIBSCBS, which can add the property or work to it.
                    return escritor(c).GerarIBSCBS(c.nota.IBSCBS);
                },
                [](const Contexto& c, const TRUVeXmlNode* no) {
                    // Without the node, the note's IBSCBS stays as it was.
                    if (no)
                        c.leitor->LerIBSCBS(no, c.nota.IBSCBS);
                });
        return h;
    }();
    return g;
}

// Builds the whole RPS from the layout and makes it the document's root. It returns true whenever
// it reaches the end, so the result alone says nothing about the alerts gathered.
bool TNFSeW_ISSSaoPaulo::GerarXml() {
    DefinirConfiguracao();
    Opcoes().SuprimirDecimais = true;
    Opcoes().DecimalChar = QLatin1Char('.');
    // Alerts and document are emptied first, so a writer used twice does not mix two notes.
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    // The note's identifier is overwritten with the RPS number on every writing.
    x.InfID.ID = x.IdentificacaoRps.Numero;
    std::unique_ptr<TRUVeXmlNode> raiz = leiaute::escrever(*this, cs::leiautes::rps, x, Ganchos());
    // The namespace is set on the finished root, and an empty one in the configuration leaves the
    // root as the layout wrote it.
    if (const QString ns = Provider().GetConfigMsgDados().LoteRps.xmlns; !ns.isEmpty())
        raiz->SetNamespace(ns, PrefixoPadrao);
    Document().SetRoot(std::move(raiz));
    return true;
}

// Takes the group as the base class writes it and renames one element to the city's tag, the same
// that LerDest looks for when reading. The base may return no group, or one without that element.
std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSSaoPaulo::GerarDest(TDadosdaPessoa& Dest) {
    std::unique_ptr<TRUVeXmlNode> g = TNFSeWClass::GerarDest(Dest);
    if (g)
        if (TRUVeXmlNode* n = g->Childrens().FindAnyNs(campos::dest::cNaoNIF.tagTexto()))
            n->SetName(QString::fromLatin1(cs::Rps::NaoNIF.tag));
    return g;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSSaoPaulo::GerarIBSCBS(TIBSCBSDPS& IBSCBS) {
    std::unique_ptr<TRUVeXmlNode> g = TNFSeWClass::GerarIBSCBS(IBSCBS);
    // The property or work joins the group only when the note has a CIB or a street. A work's code
    // with neither of them adds nothing here.
    if (g && (!IBSCBS.imovel.cCIB.isEmpty() || !IBSCBS.imovel.ender.xLgr.isEmpty()))
        if (auto obra = GerarImovelObra(IBSCBS))
            g->AppendChild(std::move(obra));
    return g;
}

// The registration, then the CIB, else the work's code, else the property's address.
std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSSaoPaulo::GerarImovelObra(TIBSCBSDPS& IBSCBS) {
    const TDadosimovel& im = IBSCBS.imovel;
    const QString& obra = NFSe->ConstrucaoCivil.CodigoObra;
    // With no CIB, work's code, postal code or foreign postal code there is nothing to identify,
    // so no group is written; a street alone does not count.
    if (im.cCIB.isEmpty() && obra.isEmpty() && im.ender.CEP.isEmpty() && im.ender.endExt.cEndPost.isEmpty())
        return nullptr;
    // The CIB and the address go through the same base builder, whose group is then renamed. The
    // work's layout is reached only with a work's code and no CIB.
    if (!im.cCIB.isEmpty() || obra.isEmpty()) {
        std::unique_ptr<TRUVeXmlNode> g = GerarImovelIBSCBS(IBSCBS);
        g->SetName(QString::fromLatin1(grSP::imovelobra));
        return g;
    }
    return leiaute::escrever(*this, cs::leiautes::imovelObra, *NFSe, Ganchos());
}

// Rewrites the document type that the base class produces as a plain number, so "01" goes out as
// "1". NormatizarXml does the opposite on reading, and the two have to be kept in step.
std::vector<std::unique_ptr<TRUVeXmlNode>> TNFSeW_ISSSaoPaulo::GerarDocumentos() {
    std::vector<std::unique_ptr<TRUVeXmlNode>> docs = TNFSeWClass::GerarDocumentos();
    for (const auto& d : docs)
        if (TRUVeXmlNode* n =
                d ? d->Childrens().FindAnyNs(campos::documentos::tpReeRepRes.tagTexto()) : nullptr) {
            // A content that is not a number is left untouched.
            bool ok = false;
            const int v = n->Content().toInt(&ok);
            if (ok) {
                TRUVeXMLNodeList& texto = n->Childrens();
                // The old text nodes are removed before the new content is set, so that only the
                // new number remains.
                while (texto.Count() > 0)
                    texto.Remove(texto[0]);
                n->SetContent(QString::number(v));
            }
        }
    return docs;
}

// --- reading ----------------------------------------------------------------------------------------------

bool TNFSeR_ISSSaoPaulo::LerXml() {
    // The kind is the root's: a value that happens to hold "NFe" says nothing.
    return LerPeloTipo(
        [](No raiz) {
            return raiz->LocalName() == QLatin1String(grSP::NFe) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        },
        [this](No raiz) {
            tpXML == TtpXML::txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
            return true;
        });
}

// The reason without NIF by the city's row: a code the table lacks refuses an RPS, and is an alert in the
// city's note, which is kept.
void TNFSeR_ISSSaoPaulo::LerDest(No ANode, TDadosdaPessoa& Dest) {
    // The base class reads first, and the city's own element then settles cNaoNIF over whatever
    // that reading left.
    TNFSeRClass::LerDest(ANode, Dest);
    if (!ANode)
        return;
    // A reading context: it carries the reader and no writer, so hooks that need a writer cannot
    // be used with it.
    const leiaute::Contexto c{*NFSe, nullptr, Provider(), nullptr, this};
    Dest.cNaoNIF = TNaoNIF(leiaute::codigoLido(
        c, ANode, cs::Rps::NaoNIF, [](bool& ok, const QString& t) { return int(StrToNaoNIF(ok, t)); },
        int(Dest.cNaoNIF)));
}

// Restores the leading zero that GerarDocumentos takes off, working on the text the base class has
// already normalised.
QString TNFSeR_ISSSaoPaulo::NormatizarXml(const QString& XML) {
    static const QString tag = campos::documentos::tpReeRepRes.tagTexto();
    // Matches exactly one digit between the tags, with blanks allowed around it: "1" becomes "01",
    // while "01" does not match and gains no second zero.
    static const QRegularExpression umDigito(QStringLiteral("<%1>\\s*(\\d)\\s*</%1>").arg(tag));
    return TNFSeRClass::NormatizarXml(XML).replace(umDigito, QStringLiteral("<%1>0\\1</%1>").arg(tag));
}

// The common end of both readings, run after the layout has filled the note because it works on
// fields read there.
void TNFSeR_ISSSaoPaulo::Concluir() {
    TNFSe& x = *NFSe;
    // The identifier is made up only when the reading brought none: the number's digits followed
    // by the series, so number 12 of series "A" gives "12A".
    if (x.InfID.ID.isEmpty())
        x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    LerItensDiscriminacao(x.Servico.Discriminacao);
}

// Reads with the same layout GerarXml writes, so a field added to it serves both directions. The
// place of incidence becomes 0 when the municipality code is empty or not a number.
void TNFSeR_ISSSaoPaulo::LerXmlRps(No ANode) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, ANode, cs::leiautes::rps, x, TNFSeW_ISSSaoPaulo::Ganchos());
    // The place of a service taxed elsewhere, as the code the city takes.
    x.Servico.MunicipioIncidencia = x.Servico.CodigoMunicipio.toInt();
    Concluir();
}

// Reads the city's note in three steps: defaults that the layout may override, the layout itself,
// then the values derived from what was read. Moving a derived value above the reading would
// compute it from empty fields.
void TNFSeR_ISSSaoPaulo::LerXmlNfse(No ANode) {
    TNFSe& x = *NFSe;
    // The moment of the reading by the local clock, not a value from the XML.
    x.dhRecebimento = QDateTime::currentDateTime();
    x.SituacaoNfse = TStatusNFSe::snNormal;
    leiaute::ler(*this, ANode, cs::leiautes::nfe, x, TNFSeW_ISSSaoPaulo::Ganchos());
    Concluir();
    // The accrual period is not taken from the XML here; it follows the issue date.
    x.Competencia = x.DataEmissao;
    TDadosServico& s = x.Servico;
    // The description is looked up by the code as the XML brings it, so this has to come before
    // the zero is added.
    s.xItemListaServico = BuscarDescricaoServico(s.ItemListaServico);
    // A code of "1234" becomes "01234"; an empty one stays empty instead of turning into "0".
    if (!s.ItemListaServico.isEmpty())
        s.ItemListaServico = QLatin1Char('0') + s.ItemListaServico;
    TValores& v = s.Valores;
    // Set before the copies below, as ValoresNfse.BaseCalculo takes this value.
    v.BaseCalculo = v.ValorServicos;
    x.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;
    x.ValoresNfse.BaseCalculo = v.BaseCalculo;
    x.ValoresNfse.Aliquota = v.Aliquota;
    x.ValoresNfse.ValorIss = v.ValorIss;
    // Taxed in the city: where the issuer is; elsewhere: where the taker is.
    bool numero = false;
    const int cidadePrestador = x.Prestador.Endereco.CodigoMunicipio.toInt(&numero);
    const TTipoTributacaoRPS tt = x.TipoTributacaoRPS;
    // Four kinds count as taxed in the city, the suspended one included. On either side, a
    // municipality code that is not a number gives 0.
    s.MunicipioIncidencia =
        (tt == TTipoTributacaoRPS::ttTribnoMun || tt == TTipoTributacaoRPS::ttTribnoMunIsento ||
         tt == TTipoTributacaoRPS::ttTribnoMunImune || tt == TTipoTributacaoRPS::ttTribnoMunSuspensa)
            ? (numero ? cidadePrestador : 0)
            : x.Tomador.Endereco.CodigoMunicipio.toInt();
    // Done after the place of incidence is settled; the issuer's municipality stands in when the
    // note names none.
    if (s.CodigoMunicipio.isEmpty())
        s.CodigoMunicipio = x.Prestador.Endereco.CodigoMunicipio;
    LerCampoLink();
}

namespace providers {

const QString TRUVeNFSeProviderISSSaoPaulo::kNameSpace = QStringLiteral(TALVEX_XMLNS_PAULISTANA);

// Applies the configured version through a local copy, because AlteraVersao takes its argument by
// non-const reference.
void TRUVeNFSeProviderISSSaoPaulo::AdotarVersao() {
    TVersaoNFSe versao = ConfigGeral.Versao;
    AlteraVersao(versao);
}

// Translates the version into the "1" or "2" that the rest of the provider tests. Any version but
// 2.00 falls into layout 1.
void TRUVeNFSeProviderISSSaoPaulo::AlteraVersao(TVersaoNFSe& AVersao) {
    if (AVersao == TVersaoNFSe::ve200) {
        FPVersaoDFe = QStringLiteral("2");
        ConfigGeral.Particularidades.AtendeReformaTributaria = true;
    } else
        FPVersaoDFe = QStringLiteral("1");
    ConfigMsgDados.DadosCabecalho = FPVersaoDFe;
    // Comes after FPVersaoDFe is set, since the schema names are built from it.
    DefinirSchemas();
}

// Stricter than AlteraVersao: only 1.00 and 2.00 are declared as supported, though any other would
// be handled as layout 1.
bool TRUVeNFSeProviderISSSaoPaulo::SuportaVersao(TVersaoNFSe AVersao) {
    return AVersao == TVersaoNFSe::ve100 || AVersao == TVersaoNFSe::ve200;
}

void TRUVeNFSeProviderISSSaoPaulo::DefinirSchemas() {
    TConfigSchemas& s = ConfigSchemas;
    // Adds the layout to the request's name: a base "X" gives "X_v01.xsd" in layout 1 and
    // "X_v02.xsd" in layout 2.
    const auto nome = [this](const char* base) {
        return QString::fromLatin1(base) + QStringLiteral("_v0") + FPVersaoDFe + QStringLiteral(".xsd");
    };
    // Asynchronous, synchronous and test sending all carry the batch request, hence one schema for
    // the three.
    s.Recepcionar = s.RecepcionarSincrono = s.Teste = nome(grSP::PedidoEnvioLoteRPS);
    s.GerarNFSe = nome(grSP::PedidoEnvioRPS);
    s.ConsultarSituacao = nome(grSP::PedidoInformacoesLote);
    s.ConsultarLote = nome(grSP::PedidoConsultaLote);
    s.ConsultarNFSeRps = s.ConsultarNFSe = nome(grSP::PedidoConsultaNFe);
    s.ConsultarNFSeServicoPrestado = s.ConsultarNFSeServicoTomado = nome(grSP::PedidoConsultaNFePeriodo);
    s.CancelarNFSe = nome(grSP::PedidoCancelamentoNFe);
    s.Validar = true;
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderISSSaoPaulo::InstanciarClienteWebservice(TMetodo M) {
    QString url = ObterURLPorMetodo(M);
    // Layout 2.00 goes, in production, to its own service: the city row's "ProURLLayout2" (no table ships
    // it).
    const bool producao = Owner().Configuracoes().WebServices().AmbienteCodigo() != 2;
    // The address found for the method is replaced, not kept as a fallback: without
    // "ProURLLayout2", layout 2 in production ends in the exception below instead of reaching the
    // other layout's service.
    if (FPVersaoDFe == QLatin1String("2") && producao) {
        const TGeralConfNFSe& g = Owner().Configuracoes().Geral();
        url =
            g.PIniParams()
                .ReadString(QString::number(g.CodigoMunicipio()), QStringLiteral("ProURLLayout2"), QString())
                .trimmed();
    }
    if (url.isEmpty())
        throw ERUVeDFeException(
            producao
                ? QStringLiteral("Não informado a URL de Produção, favor entrar em contato com a Prefeitura "
                                 "ou Provedor.")
                : QStringLiteral("Não informado a URL de Homologação, favor entrar em contato com a "
                                 "Prefeitura ou Provedor."));
    return std::make_unique<TRUVeNFSeXWebserviceISSSaoPaulo>(&Owner(), M, url);
}

// --- signatures -------------------------------------------------------------------------------------------

QByteArray TRUVeNFSeProviderISSSaoPaulo::TextoAssinaturaRps(const TNFSe& x) {
    // The pieces are joined without separators, so each one's width and order fix where the next
    // begins. Changing either changes every signature.
    const bool v2 = FPVersaoDFe == QLatin1String("2");
    const TValores& v = x.Servico.Valores;
    QByteArray t;
    // A registration of "12345678" is signed as it is in layout 1 and as "000012345678" in layout
    // 2. Free text goes through ansi(), which may raise an exception.
    t += ansi(aLargura(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal.trimmed(), v2 ? 12 : 8),
              "Inscrição Municipal do prestador");
    // The one piece padded on the right with blanks: series "A" is signed as "A" and four blanks.
    t += ansi(aLargura(x.IdentificacaoRps.Serie, 5, QLatin1Char(' '), true), "Série do RPS");
    t += ansi(aLargura(x.IdentificacaoRps.Numero.trimmed(), 12), "Número do RPS");
    t += x.DataEmissao.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    t += TipoTributacaoRPSToStr(x.TipoTributacaoRPS).toLatin1();
    // The RPS's own status: a cancelled RPS is signed as cancelled.
    t += StatusRpsCN(x.StatusRps).toLatin1();
    t += IssRetidoSN(v.IssRetido).toLatin1();
    // Follows the rule of "inicialCobrado" and "finalCobrado", so that the amount signed is the
    // one the XML shows.
    const double servicos =
        v2 ? (v.ValorInicialCobrado > 0 ? v.ValorInicialCobrado : v.ValorFinalCobrado) : v.ValorServicos;
    t += centavos(servicos).toLatin1();
    t += centavos(v.ValorDeducoes).toLatin1();
    // Padding to five digits gives "01234" for both "1234" and "01234", so the zero LerXmlNfse
    // adds does not alter the signed text.
    t += aLargura(onlyDigits(x.Servico.ItemListaServico), 5).toLatin1();
    // With no document the taker still fills its place: "3" followed by fourteen zeros.
    const QString tomador = onlyDigits(x.Tomador.IdentificacaoTomador.CpfCnpj);
    t += tipoDocumento(tomador).toLatin1();
    t += aLargura(tomador, 14).toLatin1();
    const QString inter = onlyDigits(x.Intermediario.Identificacao.CpfCnpj);
    const QString tipoInter = tipoDocumento(inter);
    // Unlike the taker, an absent intermediary adds nothing at all. A present one adds its kind,
    // fourteen digits and the withholding flag, plus, in layout 2, its NIF without padding.
    if (v2 ? !inter.isEmpty() : tipoInter != QLatin1String("3")) {
        t += tipoInter.toLatin1();
        t += aLargura(inter, 14).toLatin1();
        t += IssRetidoSN(x.Intermediario.IssRetido).toLatin1();
        if (v2)
            t += ansi(x.Intermediario.Identificacao.Nif.trimmed(), "NIF do intermediário");
    }
    return t;
}

// Always twenty characters: registration 1234567 and note 89 give "01234567" followed by
// "000000000089".
QByteArray TRUVeNFSeProviderISSSaoPaulo::TextoAssinaturaCancelamento(const QString& AInscricao,
                                                                     const QString& ANumeroNFSe) {
    return (aLargura(onlyDigits(AInscricao), 8) + aLargura(onlyDigits(ANumeroNFSe), 12)).toLatin1();
}

// Stores the Base64 of the SHA-1 result in the note itself, so it has to run before the note's XML
// is generated. An ERUVeNFSeException from ansi() passes through to the caller.
void TRUVeNFSeProviderISSSaoPaulo::GerarAssinaturaRps(TNotaFiscal& ANota) {
    ANota.NFSe().Assinatura = QString::fromLatin1(Owner().SSL().CalcHash(
        TextoAssinaturaRps(ANota.NFSe()), TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, true));
}

// --- sending ----------------------------------------------------------------------------------------------

pedido::Ganchos TRUVeNFSeProviderISSSaoPaulo::GanchosPedido() {
    // A new set for each request, so a caller may add its own values. The hooks capture this
    // provider, which must outlive them, and several read the response as one specific type, so
    // each may be evaluated only for the request it belongs to.
    pedido::Ganchos g;
    g.valor("versao", [this](const pedido::Fonte&) { return FPVersaoDFe; });
    // A period's notes issued (by the issuer) or received (by the taker), the one asked a CNPJ by its 14
    // digits, a CPF otherwise.
    const auto metodo = [](const pedido::Fonte& f) { return f.resposta<TNFSeConsultaNFSeResponse>().Metodo; };
    const auto prestado = [metodo](const pedido::Fonte& f) {
        return metodo(f) == TMetodo::tmConsultarNFSeServicoPrestado;
    };
    const auto tomado = [metodo](const pedido::Fonte& f) {
        return metodo(f) == TMetodo::tmConsultarNFSeServicoTomado;
    };
    const auto cnpj = [](const pedido::Fonte& f, bool APrestado) {
        const TInfConsultaNFSe& i = f.resposta<TNFSeConsultaNFSeResponse>().InfConsultaNFSe();
        return onlyDigits(APrestado ? i.CNPJPrestador : i.CNPJTomador).size() == 14;
    };
    // For a query of notes issued or received, exactly one of the last four conditions holds; for
    // any other method none does.
    g.condicao("prestado", prestado)
        .condicao("tomado", tomado)
        .condicao("prestadoCnpj", [=](const pedido::Fonte& f) { return prestado(f) && cnpj(f, true); })
        .condicao("prestadoCpf", [=](const pedido::Fonte& f) { return prestado(f) && !cnpj(f, true); })
        .condicao("tomadoCnpj", [=](const pedido::Fonte& f) { return tomado(f) && cnpj(f, false); })
        .condicao("tomadoCpf", [=](const pedido::Fonte& f) { return tomado(f) && !cnpj(f, false); });
    // The day of a date-time; one before 1900 is the screen's empty date, none.
    g.conversao("diaDaTela", [](const pedido::Fonte&, const QString& v) {
        // The first four characters are taken as the year and the first ten as the day. An empty
        // or non-numeric text counts as year 0 and gives an empty string.
        return v.left(4).toInt() >= 1900 ? v.left(10) : QString();
    });
    // The cancellation's signature over the padded registration and number.
    g.valor("assinatura", [this](const pedido::Fonte& f) {
        // Computed when the value is asked for, from the number in the cancellation response and
        // the issuer's registration.
        const QString& numero = f.resposta<TNFSeCancelaNFSeResponse>().InfCancelamento().NumeroNFSe;
        return QString::fromLatin1(
            Owner().SSL().CalcHash(TextoAssinaturaCancelamento(f.emitente().InscMun, numero),
                                   TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, true));
    });
    return g;
}

// The short frame with its root in the batch's namespace; the sending and the cancellation both
// start from it.
pedido::Moldura TRUVeNFSeProviderISSSaoPaulo::MolduraSP() {
    pedido::Moldura m = pedido::curta();
    m.raiz = pedido::espacoDeNomes(ConfigMsgDados.LoteRps.xmlns);
    return m;
}

namespace {
// The RPS as the batch carries it: its children as the parser read them, under an "RPS" in no namespace.
QString rpsDoLote(const QString& AXml) {
    TRUVeXmlDocument d;
    d.LoadFromXml(AXml.toUtf8());
    QByteArray filhos;
    // Only element children are copied, so blanks, comments and the attributes of the note's own
    // root stay behind.
    for (const auto& c : d.Root()->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            filhos += c->OuterXml();
    TRUVeXmlDocument rps(QString::fromLatin1(grSP::RPS));
    // The empty xmlns cancels the batch's default namespace, which the RPS would otherwise inherit
    // from its parent.
    rps.Root()->SetAttribute(QStringLiteral("xmlns"), QString());
    rps.Root()->ImportXml(filhos);
    return QString::fromUtf8(rps.Root()->OuterXml());
}
} // namespace

// Signs, writes and saves every note, gathers the batch's dates and totals on the way, and leaves
// the finished request in R.ArquivoEnvio.
void TRUVeNFSeProviderISSSaoPaulo::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    QDate inicio, fim;
    double servicos = 0, deducoes = 0;
    bool transacao = true;
    QString rps;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        TNFSe& x = nota.NFSe();
        // One note that cannot be signed stops the whole sending: the error goes into the response
        // and no request is written, though the files of the notes before it have already been
        // saved.
        try {
            GerarAssinaturaRps(nota);
        } catch (const ERUVeNFSeException& ex) {
            AdicionarErro(R, QStringLiteral("X801"), QStringLiteral("Erro ao Assinar: ") + ex.Message());
            return;
        }
        // After the signing, so that the XML takes the signature just stored in the note.
        nota.GerarXML();
        QString xml = TrocarQuebradeLinha(nota.XmlRps, QString());
        // The declaration is added only when the text does not already begin with one; a second
        // would make the XML malformed.
        if (!xml.startsWith(QLatin1String("<?xml")))
            xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
        nota.XmlRps = xml;
        GravarArquivoRps(nota);
        const QDate d = x.DataEmissao.date();
        // The first note seeds both dates, because a null QDate sorts before any valid one and
        // would remain the minimum. Its Transacao also decides for the whole batch.
        if (i == 0) {
            inicio = fim = d;
            transacao = x.Transacao == TnfseSimNao::snSim;
        }
        inicio = std::min(inicio, d);
        fim = std::max(fim, d);
        servicos += x.Servico.Valores.ValorServicos;
        deducoes += x.Servico.Valores.ValorDeducoes;
        rps += rpsDoLote(xml);
    }
    // Every mode but the single sending counts as a batch.
    const bool lote = R.ModoEnvio != TmodoEnvio::meUnitario;
    const std::pair<const char*, QString> valores[] = {
        {"transacao", transacao ? QStringLiteral("true") : QStringLiteral("false")},
        {"dtInicio", inicio.toString(Qt::ISODate)},
        {"dtFim", fim.toString(Qt::ISODate)},
        {"totalServicos", totalDoLote(servicos)},
        {"totalDeducoes", totalDoLote(deducoes)},
        {"rps", rps}};
    pedido::Ganchos g = GanchosPedido();
    // Each value is captured by copy, so the hook does not depend on the loop's variables.
    for (const auto& [nome, valor] : valores)
        g.valor(nome, [valor](const pedido::Fonte&) { return valor; });
    g.condicao("lote", [lote](const pedido::Fonte&) {
         return lote;
     }).condicao("loteV1", [lote, this](const pedido::Fonte&) {
        return lote && FPVersaoDFe != QLatin1String("2");
    });
    pedido::Moldura m = MolduraSP();
    // A single sending uses the other root element but keeps the namespace of the batch.
    m.nomeRaiz = (lote ? ConfigMsgDados.LoteRps : ConfigMsgDados.GerarNFSe).DocElemento;
    R.ArquivoEnvio = pedido::escrever(cs::pedidos::lote, pedido::Fonte(R, *this), g, m);
}

respostaPropria::Ganchos TRUVeNFSeProviderISSSaoPaulo::GanchosResposta(TNFSeWebserviceResponse& R) {
    respostaPropria::Ganchos g;
    // Decides what the response's reading starts from. It holds R by reference, so the hooks must
    // not outlive the response.
    g.raiz = [&R](No raiz) -> No {
        // Reaching the wrapper element as root means there is no proper answer inside it. An empty
        // one is reported as X201, any other content as a reading failure, and the null returned
        // leaves no root to read.
        if (raiz->LocalName() != QLatin1String(rtSP::RetornoXML))
            return raiz;
        if (raiz->Content().trimmed().isEmpty())
            AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        else
            AdicionarFalhaLeitura(R, std::runtime_error(rtSP::RetornoXML), true);
        return nullptr;
    };
    return g;
}

// --- queries ----------------------------------------------------------------------------------------------

// The city has no range query: sent as a query of the first number, it would answer another question.
void TRUVeNFSeProviderISSSaoPaulo::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    // Only records the error, with a wording chosen by the kind of query; no request is written to
    // R.ArquivoEnvio.
    AdicionarErro(
        R, QStringLiteral("X001"),
        R.InfConsultaNFSe().tpConsulta == TtpConsulta::tcPorPeriodo
            ? QStringLiteral("A Prefeitura de São Paulo não oferece a consulta de NFS-e por período "
                             "de número; consulte as notas emitidas ou recebidas no período.")
            : QStringLiteral("A Prefeitura de São Paulo não oferece a consulta de NFS-e por faixa de "
                             "números; consulte cada número."));
}

// --- cancellation -----------------------------------------------------------------------------------------

void TRUVeNFSeProviderISSSaoPaulo::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // The note's number is the one field checked here. When it is absent, falta() reports X108 and
    // the request, whose signature needs that number, is not written.
    if (!pedido::falta(R, {{R.InfCancelamento().NumeroNFSe, "X108", "Número da NFSe não informado."}}))
        R.ArquivoEnvio = pedido::escrever(cs::pedidos::cancelamento, pedido::Fonte(R, *this), GanchosPedido(),
                                          MolduraSP());
}

} // namespace providers

} // namespace talvex::nfse
