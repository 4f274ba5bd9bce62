/*
 * Turns the note object into the Agili RPS, reads RPS, returned notes and INI text back into it,
 * and builds the provider's request documents. Writer and reader share one table of named hooks:
 * field trees describe the documents, and the hooks supply the conditions, conversions and nested
 * parts the trees name. The writer's configuration settles which activity, CNAE and service item
 * elements are written, so it has to run before the XML is generated. A declaration is read by one
 * routine whether it stands alone or inside a note. On the provider side, a request is a tree
 * written from the response object, and a failed precondition leaves that request unwritten.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_agili.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_agili.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

namespace talvex::nfse {

namespace {

namespace ca = campos::agili;
namespace grAgili = campos::agili::Grupo;
namespace retAgili = campos::agili::GrupoRetorno;

// 1401 -> "14.01", 107 -> "1.07", 7 -> "7": the city's item, read as a number.
QString itemDaCidade(const QString& codigo) {
    // Leading zeros disappear because the digits pass through a number: "01.07" becomes 107 and
    // then "1.07". Text without digits, or too long for 64 bits, gives "0".
    bool ok = false;
    const qint64 n = onlyDigits(codigo).toLongLong(&ok);
    QString t = QString::number(ok ? n : 0);
    if (t.size() > 2)
        t.insert(t.size() - 2, QLatin1Char('.'));
    return t;
}

// "1.07" -> "01.07", "7" -> "07.01", "14.01" -> "14.01"; empty stays empty.
QString itemDoPrograma(const QString& codigo) {
    // The blank test comes first because the arithmetic below would turn an empty code into an
    // item.
    if (codigo.trimmed().isEmpty())
        return QString();
    bool ok = false;
    int n = onlyDigits(codigo).toInt(&ok);
    if (!ok)
        n = 0;
    // One or two digits are taken as a bare group and get sub-item 01: 7 becomes 701, padded to
    // "0701" and split as "07.01". From 100 up the last two digits already are the sub-item, so
    // 107 becomes "0107" and "01.07".
    if (n < 100)
        n = n * 100 + 1;
    const QString t = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    return t.left(t.size() - 2) + QLatin1Char('.') + t.right(2);
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

void TNFSeW_Agili::DefinirConfiguracao() {
    // The base configuration runs first; the settings below add the city's own parameters to it.
    TNFSeWClass::DefinirConfiguracao();
    const TRUVeNFSeXConfigParams& p = Provider().GetConfigGeral().Params();
    const QString atividade = p.ValorParametro(QStringLiteral("NomeTagAtividadeEconomica")).trimmed();
    // The values 0, 1 and 2 are the ones the hooks "atividadeCodigo", "atividadeCnae" and
    // "atividadeItem" test for. A parameter left empty counts as the CNAE form (1), and a name
    // other than the two listed selects the service item (2).
    FpAtividade = atividade == QLatin1String("CodigoAtividadeEconomica")                              ? 0
                  : atividade.isEmpty() || atividade == QLatin1String("CodigoCnaeAtividadeEconomica") ? 1
                                                                                                      : 2;
    // The parameter is searched as plain text without regard to case, so the separator between tag
    // names does not matter. A count of -1 makes the "cnaeItem" or "itemLei116" condition false; 1
    // leaves it true.
    const QString naoGerar = p.ValorParametro(QStringLiteral("NaoGerarTag"));
    FpNrOcorrCodigoCnae = naoGerar.contains(QLatin1String("CodigoCnae"), Qt::CaseInsensitive) ? -1 : 1;
    FpNrOcorrItemLei116 = naoGerar.contains(QLatin1String("ItemLei116"), Qt::CaseInsensitive) ? -1 : 1;
}

// Punctuation in the input is dropped before formatting, so 6201501 and 6201-5/01 both give
// "62.0.1-5.01". With other than seven digits the bare digits are returned and nothing is padded
// or cut.
QString TNFSeW_Agili::FormatarCnae(const QString& ACnae) {
    const QString d = onlyDigits(ACnae);
    if (d.size() != 7)
        return d;
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 1) + QLatin1Char('.') + d.mid(3, 1) + QLatin1Char('-') +
           d.mid(4, 1) + QLatin1Char('.') + d.mid(5, 2);
}

namespace {

// The cast is unchecked: the context must carry a writer, and it must be the Agili one. Hooks that
// call this therefore belong to writing, not to a context that has only a reader.
TNFSeW_Agili& escritorAgili(const Contexto& c) {
    return static_cast<TNFSeW_Agili&>(*c.escritor);
}

// One filled field out of these five is enough for the taker to count as given; a taker with only
// a phone number is still written.
bool comTomadorAgili(const TNFSe& x) {
    const TDadosTomador& t = x.Tomador;
    return !(t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() &&
             t.Endereco.Endereco.isEmpty() && t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty());
}

// A taker given, at home or abroad.
bool tomadorAgili(const TNFSe& x, bool AExterior) {
    // The two values of AExterior split the takers so that "tomadorNacional" and "tomadorExterior"
    // never hold together. An empty state counts as national, and without a taker both are false.
    return comTomadorAgili(x) && (x.Tomador.Endereco.UF == QLatin1String("EX")) == AExterior;
}

// Layout 1.00's activity element, as the city's parameter names it; -1 in another layout.
int atividadeAgili(const Contexto& c) {
    // Since -1 equals none of the values 0 to 2, all three activity conditions are false outside
    // layout 1.00.
    const TNFSeW_Agili& w = escritorAgili(c);
    return w.VersaoNFSe == TVersaoNFSe::ve100 ? w.FpAtividade : -1;
}

// The service item the context currently stands on; usable only from rows that belong to an item.
TItemServicoCollectionItem& itemAgili(const Contexto& c) {
    return c.elemento<TItemServicoCollectionItem>();
}

// The table is built once, on first use, and then shared by every writer and reader, so a hook
// must take its data from the context and keep none of its own. The "declaracao" hook calls this
// function again, which works because it runs after the table is complete, not while it is being
// built.
const leiaute::Ganchos& ganchosAgili() {
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos h;
        h.condicao("comTomador", [](const Contexto& c) { return comTomadorAgili(c.nota); })
            .condicao("tomadorNacional", [](const Contexto& c) { return tomadorAgili(c.nota, false); })
            .condicao("tomadorExterior", [](const Contexto& c) { return tomadorAgili(c.nota, true); })
            .condicao("regime",
                      [](const Contexto& c) {
                          // The condition asks the provider's code table, not the enum: a regime
                          // for which the table gives no code counts as absent.
                          return !c.provedor.RegimeEspecialTributacaoToStr(c.nota.RegimeEspecialTributacao)
                                      .isEmpty();
                      })
            .condicao("atividadeCodigo", [](const Contexto& c) { return atividadeAgili(c) == 0; })
            .condicao("atividadeCnae", [](const Contexto& c) { return atividadeAgili(c) == 1; })
            .condicao("atividadeItem", [](const Contexto& c) { return atividadeAgili(c) == 2; })
            .condicao("versao101",
                      [](const Contexto& c) { return escritorAgili(c).VersaoNFSe == TVersaoNFSe::ve101; })
            .condicao("cnaeItem",
                      [](const Contexto& c) { return escritorAgili(c).FpNrOcorrCodigoCnae != -1; })
            .condicao("itemLei116",
                      [](const Contexto& c) { return escritorAgili(c).FpNrOcorrItemLei116 != -1; });

        h.cpfCnpj(
             "cpfCnpjPrestador",
             [](const Contexto& c) -> QString& { return c.nota.Prestador.IdentificacaoPrestador.CpfCnpj; })
            .cpfCnpj(
                "cpfCnpjTomador",
                [](const Contexto& c) -> QString& { return c.nota.Tomador.IdentificacaoTomador.CpfCnpj; },
                true)
            .cpfCnpj(
                "cpfCnpjIntermediario",
                [](const Contexto& c) -> QString& { return c.nota.Intermediario.Identificacao.CpfCnpj; },
                true)
            .cpfCnpj(
                "cpfCnpjParceiro",
                [](const Contexto& c) -> QString& {
                    return itemAgili(c).DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj;
                },
                true)
            .grupo(
                "declaracao",
                [](const Contexto& c, const QString& tag) {
                    // The declaration is written as a tree of its own with these same hooks, then
                    // renamed to the tag the enclosing row asks for.
                    auto d = leiaute::escrever(*c.escritor, ca::leiautes::declaracao, c.nota, ganchosAgili());
                    d->SetName(tag);
                    return d;
                },
                [](const Contexto& c, No d) {
                    // Reading goes through LerDeclaracao instead of the tree alone, so a
                    // declaration nested in a note also gets its partner documents completed. A
                    // missing element leaves the note as it is.
                    if (d)
                        static_cast<TNFSeR_Agili&>(*c.leitor).LerDeclaracao(d);
                });

        // Read, a taker abroad has the state "EX".
        h.lido("tomadorNoExterior", [](const Contexto& c, No, const Campo&) {
            // This is the value tomadorAgili tests, so a note that was read and is written again
            // takes the branch for a taker abroad.
            c.nota.Tomador.Endereco.UF = QStringLiteral("EX");
        });
        h.tabela<TnfseSituacaoTributaria>("issRetido", ca::retencao::codigos::issRetido)
            // The CNAE written in the city's format; read as it stands.
            .conversao(
                "cnae",
                [](const Contexto&, const leiaute::Ref& r) { return TNFSeW_Agili::FormatarCnae(r.texto()); },
                leiaute::Ganchos::Leitura())
            .escritoTexto("atividadeItem",
                          [](const Contexto& c) {
                              // The item is adjusted to the format set on the writer, unlike
                              // "itemLei116", which writes the city's number form.
                              return TNFSeWClass::AjustarCodigoItemServico(
                                  c.nota.Servico.ItemListaServico, escritorAgili(c).FormatoItemListaServico);
                          })
            // The place of the service: the city of incidence, read as the service's city in Brazil.
            .conversao(
                "incidencia",
                [](const Contexto&, const leiaute::Ref& r) {
                    return QString::number(*static_cast<int*>(r.de(leiaute::Ref::Tipo::Inteiro)));
                },
                [](const Contexto& c, No m, const Campo& campo, const leiaute::Ref& r) {
                    TDadosServico& s = c.nota.Servico;
                    // The text and the country are stored before the check, so the service keeps
                    // what the document said even when the code is refused.
                    s.CodigoMunicipio = la::texto(m, campo);
                    s.CodigoPais = 1058;
                    // A code that is no number is told, never taken for no city.
                    const QString& t = s.CodigoMunicipio;
                    // The flag is set twice: first by the digits-only test, then by toInt, which
                    // clears it when the number overflows an int. Thus "3550308" is stored as a
                    // number, "35-50" and a twenty-digit code are refused, and an empty text
                    // passes as 0.
                    bool numero = onlyDigits(t) == t;
                    const int codigo = t.isEmpty() || !numero ? 0 : t.toInt(&numero);
                    // The early return leaves the integer member with the value it had before.
                    if (!numero)
                        return leiaute::desconhecido(
                            c, campo.tagTexto(),
                            QStringLiteral("'%1' não é o código de um município").arg(t));
                    *static_cast<int*>(r.de(leiaute::Ref::Tipo::Inteiro)) = codigo;
                })
            // The service item written as the city's number, never read; read, the city's item in the
            // program's form.
            .conversao(
                "itemLei116", [](const Contexto&, const leiaute::Ref& r) { return itemDaCidade(r.texto()); },
                [](const Contexto&, No, const Campo&, const leiaute::Ref&) {})
            .conversao("itemDoPrograma", leiaute::Ganchos::Escrita(),
                       [](const Contexto&, No si, const Campo& campo, const leiaute::Ref& r) {
                           // The reading counterpart of "itemLei116": the city's "1.07" is stored
                           // as "01.07", which itemDaCidade turns back into "1.07" on writing.
                           r.texto() = itemDoPrograma(la::texto(si, campo));
                       });
        // Read: the RPS's id, and the ISS withheld the note's own when the document says whether it is.
        h.lido("idDoRps", [](const Contexto& c, No, const Campo&) {
             // Built the same way as in GerarXml, so a note has the same id read or written:
             // number "000123" and series "A" give "000123A". Number and series must already have
             // been read when this row runs.
             c.nota.InfID.ID = onlyDigits(c.nota.IdentificacaoRps.Numero) + c.nota.IdentificacaoRps.Serie;
         }).lidoSePresente("issRetidoDaNota", [](const Contexto& c, No, const Campo&) {
            // Uses ValorIss as it stands at this moment, so that value has to be read before this
            // row. Anything but a retention resets the withheld amount to the default value.
            TValores& v = c.nota.Servico.Valores;
            v.ValorIssRetido =
                v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : DecimalExato();
        });
        return h;
    }();
    return g;
}

} // namespace

const leiaute::Ganchos& TNFSeW_Agili::Ganchos() {
    return ganchosAgili();
}

// The id is derived from number and series before the tree is written, replacing any id the note
// had. The namespace comes last because the root exists only once the tree has been generated.
bool TNFSeW_Agili::GerarXml() {
    TNFSe& x = *NFSe;
    x.InfID.ID = onlyDigits(x.IdentificacaoRps.Numero) + x.IdentificacaoRps.Serie;
    leiaute::gerar(*this, ca::leiautes::rps, x, ganchosAgili());
    Document().Root()->SetNamespace(Provider().GetConfigMsgDados().XmlRps.xmlns);
    return true;
}

// --- reading ----------------------------------------------------------------------------------------------

bool TNFSeR_Agili::LerXml() {
    // A returned note is its root, not any text holding "Nfse" (an RPS names its NfseSubstituida).
    const auto tipo = [](No raiz) {
        return raiz->LocalName() == QLatin1String(retAgili::Nfse) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    };
    // The first function tells the kind from the root; the second reads according to tpXML.
    return LerPeloTipo(tipo, [this](No raiz) {
        // An RPS is looked for as a child under either of the declaration's names before the root
        // itself is tried. The root is compared by its ending, so both the plain name and the one
        // prefixed with "Inf" are accepted. A root that fits none of these raises an exception
        // naming it.
        if (tpXML == TtpXML::txmlNFSe) {
            leiaute::ler(*this, raiz, ca::leiautes::nfse, *NFSe, ganchosAgili());
            LerCampoLink();
        } else if (const No d = la::filho(raiz, retAgili::DeclaracaoPrestacaoServico))
            LerDeclaracao(d);
        else if (const No i = la::filho(raiz, grAgili::InfDeclaracaoPrestacaoServico))
            LerDeclaracao(i);
        else if (raiz->LocalName().endsWith(QLatin1String(retAgili::DeclaracaoPrestacaoServico)))
            LerDeclaracao(raiz);
        else
            throw ERUVeNFSeException(QStringLiteral("O XML não é um RPS nem uma NFS-e do Agili (raiz %1).")
                                         .arg(raiz->LocalName()));
        return true;
    });
}

// Reads the declaration's tree into the note, then repairs the partner documents item by item, in
// place.
void TNFSeR_Agili::LerDeclaracao(No d) {
    TNFSe& x = *NFSe;
    leiaute::ler(*this, d, ca::leiautes::declaracao, x, ganchosAgili());
    // A partner's CNPJ with the zeros some answers drop (its document read by the choice group's hook).
    TItemServicoCollection& itens = x.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        QString& doc = itens[i]->DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj;
        doc = doc.trimmed();
        // Only texts longer than a CPF's 11 characters are padded: 13 characters get one zero in
        // front, 12 get two. With 11 or fewer it could be a CPF, so it is left alone, and an empty
        // one stays empty.
        if (doc.size() > 11)
            doc = doc.rightJustified(14, QLatin1Char('0'));
    }
}

// Looks at the retention code on its own first, then lets the ABRASF reader fill the note, and
// finally corrects the retention fields that depend on it.
bool TNFSeR_Agili::LerIni() {
    // The retention code: a code the table does not know is refused before the note is touched (it is never
    // taken for a retention), and a note without one keeps the value it had.
    TMemIniFile texto;
    // "\r\n" comes first in the pattern so that such a line end is one break, not two with an
    // empty line between.
    texto.SetStrings(TextoIniDeEntrada().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    const QString secao = QStringLiteral("Valores"), chave = QStringLiteral("ISSRetido");
    const bool temRetido = texto.ValueExists(secao, chave);
    if (temRetido) {
        const QString codigo = texto.ReadString(secao, chave, QString()).trimmed();
        bool conhecido = false;
        // Only the flag matters here; the value itself is stored by the ABRASF reading below.
        Provider().StrToSituacaoTributaria(conhecido, codigo);
        if (!conhecido)
            throw ERUVeNFSeException(
                QStringLiteral("[Valores] ISSRetido: código desconhecido '%1'. Use 1 (retido), 2 (normal) ou "
                               "3 (substituição tributária).")
                    .arg(codigo));
    }
    // Taken before the reading, which may replace it; without a note the fallback is the normal
    // situation.
    const TnfseSituacaoTributaria antes =
        NFSe ? NFSe->Servico.Valores.IssRetido : TnfseSituacaoTributaria::stNormal;
    const bool ok = LerIniAbrasf(ini::abrasf::V2);
    if (NFSe && !temRetido)
        NFSe->Servico.Valores.IssRetido = antes;
    // Done for a returned note only, not for an RPS. The derived totals are computed first, so the
    // withheld amount is copied from ValorIss after that step. Under tax substitution neither
    // branch applies and ValorIssRetido stays as it is.
    if (NFSe && NFSe->tpXML == TtpXML::txmlNFSe) {
        TValores& v = NFSe->Servico.Valores;
        leiaute::totaisDerivados(v);
        if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
            v.ValorIssRetido = v.ValorIss;
        else if (v.IssRetido == TnfseSituacaoTributaria::stNormal)
            v.ValorIssRetido = 0;
    }
    return ok;
}

namespace providers {

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderAgili::InstanciarClienteWebservice(TMetodo M) {
    // Only the address is borrowed from the note query; the client is still created for M, so it
    // goes on treating the request as a range query.
    const TMetodo endereco = M == TMetodo::tmConsultarNFSePorFaixa ? TMetodo::tmConsultarNFSe : M;
    return std::make_unique<TRUVeNFSeXWebserviceAgili>(&Owner(), M, URLDoMetodo(endereco));
}

// --- requests ----------------------------------------------------------------------------------------------

QString TRUVeNFSeProviderAgili::AjustarPrefixoRps(const QString& ARps) {
    // The writer's root name is exchanged for the one the message uses. LerXml accepts both, so
    // either form can be read again.
    return xmlProprio::reenraizado(ARps, QString::fromLatin1(grAgili::InfDeclaracaoPrestacaoServico),
                                   QString::fromLatin1(retAgili::DeclaracaoPrestacaoServico));
}

// Emission, range query and substitution all use this frame, so the namespace configured for the
// batch is the one they carry.
pedido::Moldura TRUVeNFSeProviderAgili::Moldura() const {
    return {pedido::espacoDeNomes(ConfigMsgDados.LoteRps.xmlns)};
}

// Unit mode selects the single RPS tree; every other sending mode goes out as a batch.
void TRUVeNFSeProviderAgili::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const pedido::Fonte f(R, *this, &P);
    R.ArquivoEnvio = pedido::escrever(
        R.ModoEnvio == TmodoEnvio::meUnitario ? ca::pedidos::gerar : ca::pedidos::lote, f, {}, Moldura());
}

void TRUVeNFSeProviderAgili::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    const pedido::Fonte f(R, *this);
    // When a required value is missing, the method stops with Metodo and ArquivoEnvio unchanged.
    if (!pedido::exigidos(ca::pedidos::consultaFaixa, f, {}, R))
        return;
    // Marks the response as a range query, the value InstanciarClienteWebservice maps to the note
    // query's address.
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = pedido::escrever(ca::pedidos::consultaFaixa, f, {}, Moldura());
}

void TRUVeNFSeProviderAgili::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& R, TNFSeParamsResponse&) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    // Exactly one RPS can be the substitute: none gives X002, several give X003 with their count,
    // and in both cases no request is written.
    if (notas.Count() != 1) {
        AdicionarErro(R, notas.Count() == 0 ? QStringLiteral("X002") : QStringLiteral("X003"),
                      notas.Count() == 0
                          ? QStringLiteral("Nenhum RPS adicionado ao componente.")
                          : QStringLiteral("A substituição leva um único RPS; foram carregados %1.")
                                .arg(notas.Count()));
        return;
    }
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    const QString rps = semQuebras(RpsDaMensagem(*notas[0], false, QString(), semQuebras));
    pedido::Ganchos g;
    // The hook holds a reference to the local text, so that text must live until escrever has run,
    // as it does here.
    g.valor("rpsSubstituto", [&rps](const pedido::Fonte&) { return rps; });
    R.ArquivoEnvio = pedido::escrever(ca::pedidos::substituicao, pedido::Fonte(R, *this), g, Moldura());
}

} // namespace providers

} // namespace talvex::nfse
