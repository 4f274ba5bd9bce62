/*
 * Extends the ABRASF 1.00 writer, reader and provider with the city's own groups: site and event
 * addresses, export, NBS code and IBS/CBS. On the writing side most of these groups are layouts
 * run by a common engine, which calls the hooks of ganchosFortaleza for codes, conditions and
 * groups that need code. The reader walks the same elements by hand and fills the model, so a
 * change to a group has to be made on both sides. The provider takes the version-3 message
 * settings, then replaces the cancellation with a short request and interprets its answer.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issfortaleza.h"

#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/campos_issfortaleza.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

// The city's groups, described once for writer and reader (campos_issfortaleza.campos).
using T = TRUVeTipoCampo;
namespace la = talvex::nfse::leitura_abrasf;
using namespace campos::issfortaleza;

// An address as the city writes it: one group of rows of each place it stands in.
struct CamposEndereco {
    // Field descriptors, not values: each says which element to read for that part of the address.
    Campo Endereco, Numero, Complemento, Bairro, CodigoMunicipio, Uf, Cep;
};
// The rows of a group, in the order of its list.
constexpr CamposEndereco endereco(const Campo* const (&c)[7]) {
    // Pairs by position, so each list must run street, number, complement, district, municipality,
    // state, postal code; two entries swapped would still compile and fill the wrong fields. The
    // array reference does fix the length: a list of six or eight entries is rejected by the
    // compiler.
    return {*c[0], *c[1], *c[2], *c[3], *c[4], *c[5], *c[6]};
}
// Three sets are kept because each place an address stands in has its own list of descriptors,
// while the code that reads them is the same.
constexpr CamposEndereco kEnderecoObra = endereco(enderecoObra::todos);
constexpr CamposEndereco kEnderecoEvento = endereco(enderecoEvento::todos);
constexpr CamposEndereco kEnderecoIbsCbs = endereco(enderecoIbsCbs::todos);

// The values of one address the city's groups carry.
struct EnderecoFortaleza {
    // Everything is text here, the municipality included, because the models differ in how they
    // store it.
    QString Endereco, Numero, Complemento, Bairro, CodigoMunicipio, Uf, Cep;
};

// The initializers are positional too and must follow the member order of EnderecoFortaleza.
EnderecoFortaleza lerEnderecoFortaleza(la::No g, const CamposEndereco& c) {
    return {la::texto(g, c.Endereco), la::texto(g, c.Numero),          la::texto(g, c.Complemento),
            la::texto(g, c.Bairro),   la::texto(g, c.CodigoMunicipio), la::texto(g, c.Uf),
            la::texto(g, c.Cep)};
}

// An address of the IBS/CBS groups (the recipient's, the property's) into the model: its street part, and
// the municipality, the state and the postal code where each model keeps them.
template <class E, class M>
void lerEnderecoIbsCbs(la::No g, E& AEndereco, M& AMunicipio, QString& AUf, QString& ACep) {
    // Municipality, state and postal code arrive as separate references because the recipient
    // keeps them in ender.endNac and the property directly in ender.
    const EnderecoFortaleza v = lerEnderecoFortaleza(g, kEnderecoIbsCbs);
    AEndereco.xLgr = v.Endereco;
    AEndereco.nro = v.Numero;
    AEndereco.xCpl = v.Complemento;
    AEndereco.xBairro = v.Bairro;
    // Read a second time from the node as an integer, since the common struct holds it as text.
    AMunicipio = la::inteiro(g, kEnderecoIbsCbs.CodigoMunicipio);
    AUf = v.Uf;
    ACep = v.Cep;
}

// Copies all seven parts, so one missing from the XML clears whatever the model held before.
void paraModeloFortaleza(const EnderecoFortaleza& e, TEndereco& m) {
    m.Endereco = e.Endereco;
    m.Numero = e.Numero;
    m.Complemento = e.Complemento;
    m.Bairro = e.Bairro;
    m.CodigoMunicipio = e.CodigoMunicipio;
    m.UF = e.Uf;
    m.CEP = e.Cep;
}

// The names the city's layouts use: the export group's national codes and its currency by ISO number.
const leiaute::Ganchos& ganchosFortaleza() {
    // Built once and shared by all writers. The hooks therefore keep no note or writer of their
    // own and take both from the context passed at each call. The names given as strings are what
    // the layouts refer to; a misspelt one breaks that link without a compile error.
    static const leiaute::Ganchos g = [] {
        leiaute::Ganchos r;
        r.codigoEscrito("modoPrestacao", &mdPrestacaoToStr)
            .codigoEscrito("vinculoPrestacao", &vincPrestToStr)
            .codigoEscrito("mecanismoPrestador", &mecAFComexPToStr)
            .codigoEscrito("mecanismoTomador", &mecAFComexTToStr)
            .codigoEscrito("movimentacaoBens", &MovTempBensToStr)
            .escritoValor("moedaIso",
                          [](const leiaute::Contexto& c) {
                              // The model's currency code is converted at the moment of writing,
                              // so the model itself keeps its own numbering.
                              return QVariant(CodigoMoedaToCodigoISO(c.nota.Servico.comExt.tpMoeda));
                          })
            .codigoEscrito("finalidade", &finNFSeToStr)
            .codigoEscrito("usoConsumo", &indFinalToStr)
            .codigoEscrito("tipoOperacao", &tpOperGovNFSeToStr)
            .codigoEscrito("tipoEnte", &tpEnteGovToStr)
            .codigoEscrito("naoNif", &NaoNIFToStr)
            .codigoEscrito("tipoChaveDFe", &tipoChaveDFeToStr)
            .codigoEscrito("tipoReeRepRes", &tpReeRepResToStr)
            .codigoEscrito("cstIbsCbs", &CSTIBSCBSToStr)
            .codigoEscrito("indicadorDestinatario", &indDestToStr)
            .codigoEscrito("creditoPresumido", &cCredPresToStr);
        // The writer's own occurrences of the recipient's indicator and the presumed credit.
        r.ocorrencias("indicadorDestinatario", [](const leiaute::Contexto& c) {
             // Read from the writer on each call, so a value configured after the hooks were built
             // still takes effect.
             return c.escritor->NrOcorrindDest;
         }).ocorrencias("creditoPresumido", [](const leiaute::Contexto& c) {
            return c.escritor->NrOcorrcCredPres;
        });
        // The groups the writer may leave out.
        r.condicao("destinatario", [](const leiaute::Contexto& c) {
            // Two conditions must hold: the recipient has a name, and the writer is set to write
            // the group. A recipient with only a document number is not written.
            return !c.nota.IBSCBS.dest.xNome.isEmpty() && c.escritor->GerarGrupoDest;
        });
        r.condicao("tributacaoRegular", [](const leiaute::Contexto& c) {
            // The regular-taxation group depends on its CST being set; a class code without a CST
            // does not bring it in.
            return c.nota.IBSCBS.valores.trib.gIBSCBS.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum &&
                   c.escritor->GerarTribRegular;
        });
        r.condicao("diferimento", [](const leiaute::Contexto& c) {
            const TgDif& d = c.nota.IBSCBS.valores.trib.gIBSCBS.gDif;
            // One percentage is enough: pDifUF = 10 with the municipal and CBS shares at 0 still
            // writes the group, provided the writer allows it.
            return (d.pDifUF > 0 || d.pDifMun > 0 || d.pDifCBS > 0) && c.escritor->GerargDif;
        });
        // The documents as the writer's CPF/CNPJ group.
        r.grupoEscrito("cpfCnpjDestinatario", [](const leiaute::Contexto& c, const QString&) {
            // Uses the writer's own method, so the choice between CPF and CNPJ is made in the same
            // way as elsewhere in the note.
            return c.escritor->GerarCpfCnpj(c.nota.IBSCBS.dest.CNPJCPF);
        });
        r.grupoEscrito("cpfCnpjFornecedor", [](const leiaute::Contexto& c, const QString&) {
            // Runs once for each document of a repeated list; elemento gives the item being
            // written at that moment, not the first one.
            return c.escritor->GerarCpfCnpj(c.elemento<TdocumentosCollectionItem>().fornec.CNPJCPF);
        });
        // The referenced notes: the group goes without the types prefix, its keys with it.
        r.grupoEscrito("referenciadas", [](const leiaute::Contexto& c, const QString& tag) {
            TNFSeWClass& w = *c.escritor;
            const TgRefNFSeCollection& refs = c.nota.IBSCBS.gRefNFSe;
            std::unique_ptr<TRUVeXmlNode> ref = w.Document().CreateElement(tag);
            // With 99 references there is no alert, with 100 there is one. The alert cuts nothing:
            // the loop below still writes every key.
            if (refs.Count() >= 100)
                w.ListaDeAlertas() << QStringLiteral(
                    "BB02-GrupoNFSeReferenciada-Chave da NFS-e referenciada: Número de ocorrências maior "
                    "que o máximo permitido - Máximo 99");
            for (int i = 0; i < refs.Count(); ++i)
                ref->AppendChild(talvex::dfe::escreverCampo(w, ibscbsFortaleza::Chave, refs[i]->refNFSe, 1));
            return ref;
        });
        return r;
    }();
    return g;
}

// The target namespace of the version-3 package's cancellation, as the city declares it.
const QString kSemVersaoFortaleza = QStringLiteral("_v03.xsd");

} // namespace

namespace ra1 = campos::abrasf1;
namespace lr1 = campos::leitura::abrasf1;

// --- writer ------------------------------------------------------------------------------------------------

TNFSeW_ABRASFv1::No TNFSeW_ISSFortaleza::GerarInfRps() {
    // The IBS/CBS group goes in after everything the base wrote, so it is the last child of
    // InfRps; it is left out when the note has no such data.
    No inf = TNFSeW_ABRASFv1::GerarInfRps();
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

TNFSeW_ABRASFv1::No TNFSeW_ISSFortaleza::GerarServico() {
    No servico = TNFSeW_ABRASFv1::GerarServico();
    // A null result means the field was omitted, and nothing is appended then. The code goes as
    // the model has it, with punctuation kept.
    if (auto nbs = talvex::dfe::escreverCampo(*this, kNbsFortaleza, NFSe->Servico.CodigoNBS, 0))
        servico->AppendChild(std::move(nbs));
    return servico;
}

TNFSeW_ABRASFv1::No TNFSeW_ISSFortaleza::GerarConstrucaoCivil() {
    No obra = TNFSeW_ABRASFv1::GerarConstrucaoCivil();
    // The address needs a construction group to hang from. If the base returns null the method
    // does too, even when the site has a street.
    if (obra && !NFSe->ConstrucaoCivil.Endereco.Endereco.isEmpty())
        obra->AppendChild(leiaute::escrever(*this, leiautes::enderecoObra, *NFSe, ganchosFortaleza()));
    return obra;
}

TNFSeW_ABRASFv1::No TNFSeW_ISSFortaleza::GerarEventos() {
    // The event's name decides: without it the group is omitted, whatever dates or address are
    // filled.
    if (NFSe->Servico.Evento.xNome.isEmpty())
        return nullptr;
    return leiaute::escrever(*this, leiautes::evento, *NFSe, ganchosFortaleza());
}

TNFSeW_ABRASFv1::No TNFSeW_ISSFortaleza::GerarExportacao() {
    // The currency code stands for the whole group, so export data without a currency is not
    // written.
    if (NFSe->Servico.comExt.tpMoeda < 1)
        return nullptr;
    return leiaute::escrever(*this, leiautes::exportacao, *NFSe, ganchosFortaleza());
}

// The argument is ignored because the layout reads from the note itself; a caller cannot have
// another IBS/CBS object written by passing it.
std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSFortaleza::GerarIBSCBS(TIBSCBSDPS&) {
    std::unique_ptr<TRUVeXmlNode> g = leiaute::escrever(*this, leiautes::ibscbs, *NFSe, ganchosFortaleza());
    if (NFSe->IBSCBS.valores.gReeRepRes.documentos.Count() > 0 &&
        NFSe->Servico.Valores.DocDeducao.Count() > 1000)
        ListaDeAlertas() << QStringLiteral(
            "Documentos: Número de ocorrências maior que o máximo permitido - Máximo 1000");
    return g;
}

// --- reader ------------------------------------------------------------------------------------------------

template <class E>
void TNFSeR_ISSFortaleza::codigo(No g, const char* tag, E (*conversor)(const QString&), E& destino) {
    // Fetches the element's text and leaves conversion and reporting to codigoAnotado, so every
    // code of the group is treated alike. The converters used with it have no success flag.
    codigoAnotado(la::texto(g, tag), tag, conversor, destino);
}

// Reads the group from inside InfRps, where GerarInfRps puts it, after the base has handled the
// rest. The result is the base's alone: a missing IBS/CBS group does not make the reading fail.
bool TNFSeR_ISSFortaleza::LerXmlRps(No ANode) {
    const bool r = TNFSeR_ABRASFv1::LerXmlRps(ANode);
    if (const No g = la::filho(la::filho(ANode, ra1::InfRps::grupo), ibscbsFortaleza::IbsCbs))
        LerIbsCbs(g);
    return r;
}

void TNFSeR_ISSFortaleza::LerServico(No ANode) {
    TNFSeR_ABRASFv1::LerServico(ANode);
    // Looks the service group up again from the same parent the base received, because the base
    // does not hand over the node it found.
    if (const No s = la::filho(ANode, ra1::Servico::grupo))
        NFSe->Servico.CodigoNBS = la::texto(s, kNbsFortaleza);
}

void TNFSeR_ISSFortaleza::LerConstrucaoCivil(No ANode) {
    TNFSeR_ABRASFv1::LerConstrucaoCivil(ANode);
    // The site address is replaced only when its element exists; otherwise the model keeps what
    // the base left there.
    if (const No e = la::filho(la::filho(ANode, lr1::ConstrucaoCivilCidades), ra1::Endereco::grupo))
        paraModeloFortaleza(lerEnderecoFortaleza(e, kEnderecoObra), NFSe->ConstrucaoCivil.Endereco);
}

// Reads the whole event without calling the base. With no event element it returns at once and
// leaves the model's event untouched.
void TNFSeR_ISSFortaleza::LerEventos(No ANode) {
    const No g = la::filho(ANode, eventoFortaleza::Eventos);
    if (!g)
        return;
    namespace e = eventoFortaleza;
    TEvento& ev = NFSe->Servico.Evento;
    ev.xNome = la::texto(g, e::NomeEvento);
    ev.dtIni = la::instante(g, e::DataInicioEvento);
    ev.dtFim = la::instante(g, e::DataFimEvento);
    ev.idAtvEvt = la::texto(g, e::IdentificacaoEvento);
    if (const No end = la::filho(g, ra1::Endereco::grupo))
        paraModeloFortaleza(lerEnderecoFortaleza(end, kEnderecoEvento), ev.Endereco);
}

// Goes through the group in document order: general codes, referenced notes, recipient, property,
// reimbursed documents and taxation. Each subgroup is optional and touches its part of the model
// only when present, whereas a plain field inside a subgroup that is present is assigned even when
// empty.
void TNFSeR_ISSFortaleza::LerIbsCbs(No G) {
    namespace c = ibscbsFortaleza;
    TIBSCBSDPS& I = NFSe->IBSCBS;
    codigo(G, c::Finalidade.tag, &StrTofinNFSe, I.finNFSe);
    codigo(G, c::UsoConsumo.tag, &StrToindFinal, I.indFinal);
    I.cIndOp = la::texto(G, c::Operacao);
    codigo(G, c::TipoOp.tag, &StrTotpOperGovNFSe, I.tpOper);
    codigo(G, c::TipoEnte.tag, &StrTotpEnteGov, I.tpEnteGov);
    codigo(G, c::IndDest.tag, &StrToindDest, I.indDest);
    if (const No ref = la::filho(G, c::GrupoNFSeReferenciada)) {
        // Emptied first so that reading into a note already filled does not duplicate the
        // references.
        I.gRefNFSe.Clear();
        // The search ignores the namespace prefix, so keys are found whether or not they carry the
        // types prefix.
        for (const TRUVeXmlNode* k : ref->Childrens().FindAllAnyNs(QString::fromLatin1(c::Chave.tag)))
            I.gRefNFSe.New()->refNFSe = talvex::dfe::textoDe(k);
    }
    // A document of the recipient or a supplier: its CNPJ or CPF, else its NIF, else why there is none.
    const auto pessoa = [this](No p, QString& doc, QString& nif, TNaoNIF& naoNif) {
        const No cc = la::filho(p, ra1::CpfCnpj::grupo);
        doc = la::texto(cc, ra1::CpfCnpj::Cnpj);
        // CNPJ wins when both are present; CPF is looked at only if CNPJ is empty. With neither,
        // the document becomes an empty string and the NIF or the reason explains it.
        if (doc.isEmpty())
            doc = la::texto(cc, ra1::CpfCnpj::Cpf);
        nif = la::texto(p, c::Nif);
        const QString n = la::texto(p, c::NaoNif);
        // An absent reason keeps the model's value. An unknown one also keeps it but is noted as
        // an error, so reading goes on with the other fields.
        if (!n.isEmpty()) {
            bool ok = false;
            const TNaoNIF v = StrToNaoNIF(ok, n);
            if (ok)
                naoNif = v;
            else
                anotar(QStringLiteral("NaoNif"), QStringLiteral("código \"%1\" desconhecido").arg(n));
        }
    };
    if (const No d = la::filho(G, c::Destinatario)) {
        TDadosdaPessoa& x = I.dest;
        pessoa(d, x.CNPJCPF, x.NIF, x.cNaoNIF);
        x.xNome = la::texto(d, c::NomeDest);
        // The recipient's municipality, state and postal code belong to the national part of its
        // address, hence the longer paths than for the property below.
        if (const No e = la::filho(d, ra1::Endereco::grupo))
            lerEnderecoIbsCbs(e, x.ender, x.ender.endNac.cMun, x.ender.endNac.UF, x.ender.endNac.CEP);
        if (const No ct = la::filho(d, ra1::Contato::grupo)) {
            x.fone = la::texto(ct, c::Telefone);
            x.email = la::texto(ct, c::Email);
        }
    }
    if (const No m = la::filho(G, c::Imovel)) {
        TDadosimovel& x = I.imovel;
        x.inscImobFisc = la::texto(m, c::InscImobFisc);
        x.cCIB = la::texto(m, c::CodigoCIB);
        if (const No e = la::filho(m, ra1::Endereco::grupo))
            lerEnderecoIbsCbs(e, x.ender, x.ender.CodigoMunicipio, x.ender.UF, x.ender.CEP);
    }
    // May be null. It is passed on to filho as it is, and both blocks below are then skipped.
    const No valores = la::filho(G, c::Valores);
    if (const No r = la::filho(valores, c::GrupoReeRepRes)) {
        TdocumentosCollection& docs = I.valores.gReeRepRes.documentos;
        // As with the references, the list is replaced, not added to, when the group is present.
        docs.Clear();
        for (const TRUVeXmlNode* n : r->Childrens().FindAllAnyNs(QLatin1String(c::Documentos))) {
            // The collection creates the item and the reference only fills it in place, so nothing
            // has to be added back at the end of the loop.
            TdocumentosCollectionItem& d = *docs.New();
            // The kinds of document are tested independently, not as alternatives, so whichever
            // are in the XML are read.
            if (const No x = la::filho(n, c::DocumentosFiscaisEletronicos)) {
                codigo(x, c::TipoChaveDFe.tag, &StrTotipoChaveDFe, d.dFeNacional.tipoChaveDFe);
                d.dFeNacional.xtipoChaveDFe = la::texto(x, c::DescTipoChaveDFe);
                d.dFeNacional.ChaveDFe = la::texto(x, c::ChaveDFe);
            }
            if (const No x = la::filho(n, c::DocumentosFiscaisOutro)) {
                d.docFiscalOutro.cMunDocFiscal = la::inteiro(x, c::MunDocFiscal);
                d.docFiscalOutro.nDocFiscal = la::texto(x, c::NumDocFiscal);
                d.docFiscalOutro.xDocFiscal = la::texto(x, c::DescDocFiscal);
            }
            if (const No x = la::filho(n, c::DocumentosOutro)) {
                d.docOutro.nDoc = la::texto(x, c::NumDocOutro);
                d.docOutro.xDoc = la::texto(x, c::DescDocOutro);
            }
            if (const No f = la::filho(n, c::Fornecedor)) {
                // The same lambda as for the recipient, so the rules for CNPJ, CPF, NIF and
                // missing NIF cannot drift apart.
                pessoa(f, d.fornec.CNPJCPF, d.fornec.NIF, d.fornec.cNaoNIF);
                d.fornec.xNome = la::texto(f, c::NomeFornec);
            }
            d.dtEmiDoc = la::instante(n, c::DataEmissaoDoc);
            d.dtCompDoc = la::instante(n, c::DataCompetenciaDoc);
            codigo(n, c::TipoReeRepRes.tag, &StrTotpReeRepRes, d.tpReeRepRes);
            d.xTpReeRepRes = la::texto(n, c::DescTipoReeRepRes);
            d.vlrReeRepRes = la::decimal(n, c::ValorReeRepRes);
        }
    }
    // Two levels are crossed in one step: if either the tributes or the inner group is missing,
    // the taxation part of the model stays as it was.
    if (const No g = la::filho(la::filho(valores, c::TributosIbsCbs), c::GrupoIbsCbs)) {
        TgIBSCBS& x = I.valores.trib.gIBSCBS;
        codigo(g, c::CST.tag, &StrToCSTIBSCBS, x.CST);
        x.cClassTrib = la::texto(g, c::ClassTrib);
        codigo(g, c::CredPres.tag, &StrTocCredPres, x.cCredPres);
        // Regular taxation and deferral are nested in the same group but independent; either can
        // appear without the other.
        if (const No r = la::filho(g, c::GrupoInfoTributacaoRegular)) {
            codigo(r, c::SitTribReg.tag, &StrToCSTIBSCBS, x.gTribRegular.CSTReg);
            x.gTribRegular.cClassTribReg = la::texto(r, c::ClassTribReg);
        }
        if (const No d = la::filho(g, c::GrupoDiferimento)) {
            x.gDif.pDifUF = la::decimal(d, c::DifUF);
            x.gDif.pDifMun = la::decimal(d, c::DifMun);
            x.gDif.pDifCBS = la::decimal(d, c::DifCBS);
        }
    }
}

// --- client ------------------------------------------------------------------------------------------------

namespace providers {

using namespace abrasf2;

// The order matters: the base's defaults, then the package's message settings, then the city's
// differences, which must be written last to prevail.
void TRUVeNFSeProviderISSFortaleza::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    // The mark that stands for a line break in free texts.
    ConfigGeral.QuebradeLinha = QStringLiteral(";");
    v3::AplicarMensagensGinfes(*this);
    TConfigMsgDados& m = ConfigMsgDados;
    // The city declares its cancellation in the package's namespace without the version suffix, and signs
    // it over the provider's identification.
    m.CancelarNFSe.xmlns = v3::kBaseGinfes + QStringLiteral("/servico_cancelar_nfse_envio");
    m.CancelarNFSe.InfElemento = QStringLiteral("Prestador");
    m.CancelarNFSe.DocElemento = QStringLiteral("CancelarNfseEnvio");
    TConfigAssinar& a = ConfigAssinar;
    // Signs the batch, the queries listed and the cancellation; the query by range is not among
    // them.
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
        a.CancelarNFSe = true;
    // Every message is given the same schema file, but the next line switches validation off, so
    // messages are not held to it before sending.
    DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
    ConfigSchemas.Validar = false;
}

// Composes the whole request itself and does not call the base. Only the issuer's identification
// and the note's number are sent; a cancellation code or reason given by the user has no place in
// this message.
void TRUVeNFSeProviderISSFortaleza::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& i = R.InfCancelamento();
    // Checked before anything is composed, so on this error ArquivoEnvio is not written.
    if (i.NumeroNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X108"), QStringLiteral("Número da NFSe não informado."));
        return;
    }
    TNFSeParamsResponse p;
    const TDocElement& e = ConfigMsgDados.CancelarNFSe;
    DefinirNameSpacesMensagem(p, e, e.xmlns);
    // Has to come after DefinirNameSpacesMensagem, which fills the text being edited. Every
    // occurrence of the suffix is removed: a name ending in "/tipos_v03.xsd" would become
    // "/tipos".
    p.NameSpace.remove(kSemVersaoFortaleza);
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    const QString& m = p.Prefixo;
    const QString& t = p.Prefixo2;
    // The prefixes are joined directly to the element names, so they have to bring their own
    // colon. The note's number is escaped and the CNPJ is reduced to digits.
    R.ArquivoEnvio = QLatin1Char('<') + m + QStringLiteral("CancelarNfseEnvio") + p.NameSpace +
                     QLatin1Char('>') +
                     el(m, QStringLiteral("Prestador"),
                        el(t, QStringLiteral("Cnpj"), talvex::text::onlyDigits(emitente.CNPJ)) +
                            MontarTagInscricaoMunicipal(emitente.InscMun, t)) +
                     el(m, QStringLiteral("NumeroNfse"), EscaparTextoXml(i.NumeroNFSe)) +
                     QStringLiteral("</") + m + QStringLiteral("CancelarNfseEnvio>");
}

void TRUVeNFSeProviderISSFortaleza::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRetCancelamento& ret = R.RetCancelamento();
    LerRetorno(R, [&](No raiz) {
        R.Sucesso = R.Erros().Count() == 0;
        // Trimmed and lowered before comparison, so " TRUE " and "1" both count as confirmation.
        // Anything else, an absent element included, becomes "False", and callers see only those
        // two spellings.
        const QString sucesso = texto(raiz, canc::InfConfirmacaoCancelamento::Sucesso).trimmed().toLower();
        ret.Sucesso = sucesso == QLatin1String("true") || sucesso == QLatin1String("1")
                          ? QStringLiteral("True")
                          : QStringLiteral("False");
        ret.DataHora = data(raiz, canc::Confirmacao::DataHora, TRUVeTipoCampo::tcDatHor);
        // A refusal without the city's reasons is still a refusal.
        if (R.Erros().Count() == 0 && ret.Sucesso != QLatin1String("True"))
            AdicionarErro(
                R, QStringLiteral("X230"),
                sucesso.isEmpty()
                    ? QStringLiteral("A resposta do cancelamento não traz a confirmação (Sucesso).")
                    : QStringLiteral("A prefeitura respondeu Sucesso '%1' ao cancelamento, sem dizer o "
                                     "motivo: consulte a nota.")
                          .arg(sucesso));
    });
}

} // namespace providers

} // namespace talvex::nfse
