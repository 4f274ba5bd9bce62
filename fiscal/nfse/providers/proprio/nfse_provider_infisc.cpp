#include "fiscal/nfse/providers/proprio/nfse_provider_infisc.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_infisc.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <algorithm>

// The state's abbreviation of an IBGE code (fiscal/dfe/conversao_legada.h, whose PIS code names clash with
// the NFS-e ones a unity batch has in scope before this file).
namespace RUVeDFeConversao {
QString CodigoParaUF(int codigo);
}

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace infla = leitura_abrasf;
namespace cinf = campos::infisc;
namespace grInf = campos::infisc::Grupo;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using NoInfisc = const TRUVeXmlNode*;

// Trimmed, then "0" in front up to n characters, or only the first n of a longer text.
QString zerosInfisc(const QString& texto, int n) {
    const QString t = texto.trimmed();
    return t.size() >= n ? t.left(n) : QString(n - t.size(), QLatin1Char('0')) + t;
}

// A text in consecutive pieces of at most n characters, in order. The writer trims each piece, so no cut
// falls next to a blank: a piece ends before the last word boundary inside it instead (a cut inside a long
// word when there is none).
QStringList pedacosInfisc(const QString& texto, int n) {
    QStringList r;
    const QString t = texto.trimmed();
    const auto branco = [&t](qsizetype i) { return t.at(i).isSpace(); };
    for (qsizetype i = 0; i < t.size();) {
        qsizetype fim = std::min<qsizetype>(i + n, t.size());
        if (fim < t.size()) {
            qsizetype c = fim;
            while (c > i + 1 && (branco(c - 1) || branco(c)))
                --c;
            if (c > i + 1)
                fim = c;
        }
        r << t.mid(i, fim - i);
        i = fim;
    }
    return r;
}

// The IBGE code of a state's abbreviation, exact case; -1 for anything else.
int codigoUFInfisc(const QString& uf) {
    for (int c = 11; c <= 53; ++c)
        if (!uf.isEmpty() && RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return -1;
}

QString regimeInfisc(TnfseRegimeEspecialTributacao r) {
    switch (r) {
    case TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP:
        return QStringLiteral("2");
    case TnfseRegimeEspecialTributacao::retNenhum:
    case TnfseRegimeEspecialTributacao::retLucroReal:
    case TnfseRegimeEspecialTributacao::retLucroPresumido:
        return QStringLiteral("3");
    default:
        return QStringLiteral("1");
    }
}

// The note element of a document: its "NFS-e" child, else its "infNFSe" child.
NoInfisc notaInfisc(NoInfisc raiz) {
    if (const NoInfisc n = infla::filho(raiz, grInf::NFSe))
        return n;
    return infla::filho(raiz, grInf::infNFSe);
}

// The note elements of an answer: the root's "NFS-e" children, else its "NFSe" ones.
std::vector<NoInfisc> notasDaRespostaInfisc(NoInfisc raiz) {
    std::vector<NoInfisc> r = talvex::dfe::filhosQualquerNs(raiz, QString::fromLatin1(grInf::NFSe));
    if (r.empty())
        r = talvex::dfe::filhosQualquerNs(raiz, QString::fromLatin1(cinf::Retorno::NFSe));
    return r;
}

// The number of a note element of an answer (under "infNFSe", "Id"); empty when it has none.
QString numeroDaNotaInfisc(NoInfisc nota) {
    return infla::texto(infla::filho(infla::filho(nota, grInf::infNFSe), grInf::Id), cinf::Id::nNFSe);
}

// The names of the groups written and read through their trees (campos_infisc.campos).
const leiaute::Ganchos& ganchosInfisc() {
    static const leiaute::Ganchos g = [] {
        using leiaute::Contexto;
        leiaute::Ganchos h;
        const auto v101 = [](const Contexto& c) {
            return static_cast<const TNFSeW_Infisc*>(c.escritor)->v101();
        };
        h.condicao("v101", v101)
            .condicao("enderecoTomador",
                      [](const Contexto& c) { return !c.nota.Tomador.Endereco.Endereco.isEmpty(); })
            .condicao("praca", [v101](const Contexto& c) {
                return !v101(c) && c.nota.Servico.MunicipioIncidencia != 0;
            });
        h.condicao("v100", [v101](const Contexto& c) { return !v101(c); })
            .codigos<TnfseNaturezaOperacao>("natureza", NaturezaOperacaoToStr, StrToNaturezaOperacao)
            .par<TnfseSimNao>("ambiente", TnfseSimNao::snSim, "1", TnfseSimNao::snNao, "2")
            .par<TEmpreitadaGlobal>("empreitada", TEmpreitadaGlobal::EgConstrucaoCivil, "1",
                                    TEmpreitadaGlobal::EgOutros, "2")
            .escritoTexto("tipoEmissao",
                          [](const Contexto& c) { return TipoEmissaoToStr(c.nota.TipoEmissao); })
            .escritoTexto("canhoto", [](const Contexto& c) { return CanhotoToStr(c.nota.Canhoto); })
            .escritoTexto("dataRpsPapel",
                          [](const Contexto& c) {
                              return c.nota.DataEmissaoRps.toString(QStringLiteral("yyyy-MM-dd"));
                          })
            .escritoTexto("localPrestacao",
                          [](const Contexto& c) { return c.nota.Prestador.Endereco.CodigoMunicipio; })
            .escrito("codigoRps", [](const Contexto& c, GrupoWriter& w,
                                     const Campo& campo) { w.campo(campo, c.nota.id_sis_legado); })
            .escrito("paisPrestacao", [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                w.campo(campo, c.nota.Prestador.Endereco.CodigoPais);
            });
        // The day of emission is the competence too; the time (with or without its seconds) joins it, one
        // that is no time named, never read as midnight.
        h.valor(
             "diaEmissao",
             [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                 w.campo(campo, c.nota.DataEmissao.toString(QStringLiteral("yyyy-MM-dd")));
             },
             [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                 const QString t = infla::texto(pai, campo);
                 const QDate dia = QDate::fromString(t.left(10), Qt::ISODate);
                 if (!t.isEmpty() && !dia.isValid())
                     leiaute::anotar(c, campo.tagTexto(), QStringLiteral("'%1' não é uma data").arg(t));
                 c.nota.Competencia = c.nota.DataEmissao =
                     dia.isValid() ? QDateTime(dia, QTime(0, 0)) : QDateTime();
             })
            .valor(
                "horaEmissao",
                [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                    w.campo(campo, c.nota.DataEmissao.toString(QStringLiteral("hh:mm")));
                },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                    const QString h = infla::texto(pai, campo).trimmed();
                    QTime hora(0, 0);
                    if (!h.isEmpty()) {
                        hora = QTime::fromString(h, QStringLiteral("h:mm:ss"));
                        if (!hora.isValid())
                            hora = QTime::fromString(h, QStringLiteral("h:mm"));
                        if (!hora.isValid()) {
                            leiaute::anotar(c, campo.tagTexto(),
                                            QStringLiteral("'%1' não é uma hora").arg(h));
                            hora = QTime(0, 0);
                        }
                    }
                    if (c.nota.Competencia.isValid())
                        c.nota.DataEmissao = QDateTime(c.nota.Competencia.date(), hora);
                })
            // The city's place of the taxable event, when given.
            .valor(
                "municipioFatoGerador",
                [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                    w.campo(campo, c.nota.Servico.CodigoMunicipio);
                },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                    if (!infla::filho(pai, campo.tag))
                        return;
                    c.nota.Servico.CodigoMunicipio = infla::texto(pai, campo);
                    c.nota.Servico.MunicipioIncidencia = c.nota.Servico.CodigoMunicipio.toInt();
                })
            // Written from the RPS's state; read, the note's own.
            .valor(
                "cancelada",
                [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                    w.campo(campo,
                            QString::fromLatin1(c.nota.StatusRps == TStatusRPS::srCancelado ? "S" : "N"));
                },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                    c.nota.SituacaoNfse = infla::texto(pai, campo) == QLatin1String("S")
                                              ? TStatusNFSe::snCancelado
                                              : TStatusNFSe::snNormal;
                });
        const auto escritor = [](const Contexto& c) -> const TNFSeW_Infisc& {
            return *static_cast<const TNFSeW_Infisc*>(c.escritor);
        };
        // An amount of the note's values, read strictly.
        const auto valores = [](DecimalExato TValores::*m) {
            return [m](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                DecimalExato& v = c.nota.Servico.Valores.*m;
                v = leiaute::decimalLido(c, pai, campo, v);
            };
        };
        const auto situacao = [](TnfseSituacaoTributaria s) {
            return [s](const Contexto& c) { return c.nota.Servico.Valores.IssRetido == s; };
        };
        // Amounts only written: of the note's values, or the writer's sums of the items' ISS (read as the
        // note's).
        const auto escritoValor = [&h](const char* nome, DecimalExato TValores::*m) {
            h.escrito(nome, [m](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                w.campo(campo, c.nota.Servico.Valores.*m);
            });
        };
        escritoValor("valorNota", &TValores::ValorServicos);
        escritoValor("liquidoFaturas", &TValores::ValorLiquidoNfse);
        escritoValor("servicosRetidos", &TValores::ValorServicos);
        const auto somaItens = [&h, escritor, valores](const char* nome, double TNFSeW_Infisc::*soma,
                                                       DecimalExato TValores::*m) {
            h.valor(
                nome,
                [escritor, soma](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                    w.campo(campo, escritor(c).*soma);
                },
                valores(m));
        };
        somaItens("baseIssItens", &TNFSeW_Infisc::FPdTotBCISS, &TValores::BaseCalculo);
        somaItens("issItens", &TNFSeW_Infisc::FPdTotISS, &TValores::ValorIss);
        h.condicao("issNormal", situacao(TnfseSituacaoTributaria::stNormal))
            .condicao("issRetido", situacao(TnfseSituacaoTributaria::stRetencao))
            .condicao("retencoes", [](const Contexto& c) {
                const TValores& v = c.nota.Servico.Valores;
                return v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > 0;
            });
        // The retained taxes above zero, 1.00 with each one's description; read, their sum the federal ones.
        h.grupo(
            "retencoes",
            [v101](const Contexto& c, const QString& tag) -> std::unique_ptr<TRUVeXmlNode> {
                namespace t = cinf::Total;
                const TValores& v = c.nota.Servico.Valores;
                GrupoWriter g(*c.escritor, tag);
                const struct {
                    double valor;
                    const Campo& descricao;
                    const char* texto;
                    const Campo& campo;
                } linhas[] = {
                    {v.ValorIr, t::xRetIRF, "Retenção IRRF", t::vRetIR},
                    {v.ValorPis, t::xRetPIS, "Retenção PIS", t::vRetPISPASEP},
                    {v.ValorCofins, t::xRetCOFINS, "Retenção COFINS", t::vRetCOFINS},
                    {v.ValorCsll, t::xRetCSLL, "Retenção CSLL", t::vRetCSLL},
                    {v.ValorInss, t::xRetINSS, "Retenção INSS", t::vRetINSS},
                };
                for (const auto& l : linhas) {
                    if (l.valor <= 0)
                        continue;
                    if (!v101(c))
                        g.campo(l.descricao, QString::fromUtf8(l.texto));
                    g.campo(l.campo, l.valor);
                }
                return g.fechar();
            },
            [valores](const Contexto& c, const TRUVeXmlNode* ret) {
                if (!ret)
                    return;
                namespace t = cinf::Total;
                valores (&TValores::ValorIr)(c, ret, t::vRetIR);
                valores (&TValores::ValorPis)(c, ret, t::vRetPISPASEP);
                valores (&TValores::ValorCofins)(c, ret, t::vRetCOFINS);
                valores (&TValores::ValorCsll)(c, ret, t::vRetCSLL);
                valores (&TValores::ValorInss)(c, ret, t::vRetINSS);
                TValores& v = c.nota.Servico.Valores;
                v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
            });
        // Written by the issuer's regime; absent, a Simples Nacional issuer, as the layout's default.
        h.valor(
            "regime",
            [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                w.campo(campo, regimeInfisc(c.nota.RegimeEspecialTributacao));
            },
            [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                const int r = infla::filho(pai, campo.tag) ? leiaute::inteiroLido(c, pai, campo, 1) : 1;
                c.nota.RegimeEspecialTributacao =
                    r == 1   ? TnfseRegimeEspecialTributacao::retSimplesNacional
                    : r == 2 ? TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP
                             : TnfseRegimeEspecialTributacao::retLucroReal;
            });
        // The taker's "CPF" or "CNPJ" by the document's size, read from either.
        h.valor(
            "documentoTomador",
            [](const Contexto& c, GrupoWriter& w, const Campo&) {
                const QString doc = c.nota.Tomador.IdentificacaoTomador.CpfCnpj;
                w.campo(doc.size() == 11 ? cinf::Tom::CPF : cinf::Tom::CNPJ, doc);
            },
            [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                const bool cpf = infla::filho(pai, cinf::Tom::CPF.tag);
                c.nota.Tomador.IdentificacaoTomador.CpfCnpj = infla::texto(pai, cpf ? cinf::Tom::CPF : campo);
            });
        // The taker's country, Brazil when the note gives none.
        h.valor(
            "paisTomador",
            [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                const int pais = c.nota.Tomador.Endereco.CodigoPais;
                w.campo(campo, pais == 0 ? 1058 : pais);
            },
            [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                int& pais = c.nota.Tomador.Endereco.CodigoPais;
                pais = leiaute::inteiroLido(c, pai, campo, pais);
            });
        h.valor(
            "nomePaisTomador",
            [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                const QString& pais = c.nota.Tomador.Endereco.xPais;
                w.campo(campo, pais.isEmpty() ? QStringLiteral("Brasil") : pais);
            },
            [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                c.nota.Tomador.Endereco.xPais = infla::texto(pai, campo);
            });
        // The city of the taxation as "name-UF"; one the table does not know leaves the element empty, with
        // the writer's alert.
        h.escritoTexto("pracaPagamento", [](const Contexto& c) {
            QString uf, nome;
            c.escritor->BuscarUFNomeMunicipio(c.nota.Servico.MunicipioIncidencia, uf, nome);
            return nome.isEmpty() ? QString() : nome + QLatin1Char('-') + uf;
        });
        h.valor(
             "numeroFatura",
             [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                 // Its place in the list, from 1.
                 const TParcelasCollection& lista = c.nota.CondicaoPagamento.Parcelas;
                 for (int k = 0; k < lista.Count(); ++k)
                     if (static_cast<const void*>(&*lista[k]) == c.item)
                         w.campo(campo, k + 1);
             },
             [](const Contexto&, const TRUVeXmlNode*, const Campo&) {})
            .valor(
                "frete",
                [](const Contexto& c, GrupoWriter& w, const Campo& campo) {
                    w.campo(campo, FreteToStr(c.nota.Transportadora.vTipoFreteTrans).toInt());
                },
                [](const Contexto& c, const TRUVeXmlNode* pai, const Campo& campo) {
                    const QString f = infla::texto(pai, campo);
                    if (f.isEmpty())
                        return;
                    bool ok = false;
                    const TnfseFrete v = StrToFrete(ok, f);
                    if (ok)
                        c.nota.Transportadora.vTipoFreteTrans = v;
                    else
                        leiaute::anotar(c, campo.tagTexto(),
                                        QStringLiteral("'%1' não é um tipo de frete").arg(f));
                });
        return h;
    }();
    return g;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_Infisc::Ganchos() {
    return ganchosInfisc();
}

void TNFSeW_Infisc::AlertarOcorrencias(int AQuantidade, const QString& ATag) {
    if (AQuantidade >= 1000)
        wAlerta(QStringLiteral("#54"), ATag, QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 999"));
}

bool TNFSeW_Infisc::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    TNFSe& x = *NFSe;
    x.InfID.ID = x.Numero;
    GrupoWriter inf(*this, QString::fromLatin1(grInf::infNFSe));
    inf.no()->SetAttribute(QStringLiteral("versao"), Provider().GetConfigWebServices().VersaoDados);
    x.refNF = MontarRefNF();
    inf.anexar(leiaute::escrever(*this, cinf::leiautes::identificacao, x, ganchosInfisc()));
    No prestador = leiaute::escrever(*this, cinf::leiautes::prestador, x, ganchosInfisc());
    if (v101())
        prestador->SetName(QString::fromLatin1(grInf::prest));
    inf.anexar(std::move(prestador));
    inf.anexar(leiaute::escrever(*this, cinf::leiautes::tomador, x, ganchosInfisc()));
    if (!x.ConstrucaoCivil.Endereco.Endereco.isEmpty())
        inf.anexar(leiaute::escrever(*this, cinf::leiautes::dadosDaObra, x, ganchosInfisc()));
    if (!x.Transportadora.xCpfCnpjTrans.isEmpty())
        inf.anexar(leiaute::escrever(*this, cinf::leiautes::transportadora, x, ganchosInfisc()));
    inf.anexar(GerarListaDet());
    if (v101() && x.Despesa.Count() > 0) {
        inf.anexar(leiaute::escrever(*this, cinf::leiautes::despesas, x, ganchosInfisc()));
        AlertarOcorrencias(x.Despesa.Count(), QString::fromLatin1(grInf::despesa));
    }
    inf.anexar(leiaute::escrever(*this, cinf::leiautes::total, x, ganchosInfisc()));
    if (x.CondicaoPagamento.Parcelas.Count() > 0) {
        inf.anexar(leiaute::escrever(*this, v101() ? cinf::leiautes::faturas : cinf::leiautes::cobranca, x,
                                     ganchosInfisc()));
        AlertarOcorrencias(x.CondicaoPagamento.Parcelas.Count(), QString::fromLatin1(grInf::fat));
    }
    if (!v101()) {
        if (!x.OutrasInformacoes.trimmed().isEmpty())
            inf.anexar(GerarObservacoes());
    } else {
        namespace a = cinf::Adic;
        inf.campo(a::infAdicLT, QString::number(x.Servico.MunicipioIncidencia));
        // Pieces the layout's size takes, in order.
        for (const QString& p : pedacosInfisc(x.OutrasInformacoes, a::kPedaco))
            inf.campo(a::infAdic, p);
        inf.campo(a::infAdicAT,
                  x.infAdicAT == TnfseSimNao::snSim ? QStringLiteral("1") : QStringLiteral("0"));
    }
    GrupoWriter raiz(*this, QString::fromLatin1(grInf::NFSe));
    raiz.anexar(inf.fechar());
    Document().SetRoot(raiz.fechar());
    return true;
}

QString TNFSeW_Infisc::MontarRefNF() const {
    const TNFSe& x = *NFSe;
    return QString::number(codigoUFInfisc(x.Prestador.Endereco.UF)) +
           zerosInfisc(onlyDigits(x.Prestador.IdentificacaoPrestador.CpfCnpj), 14) + x.ModeloNFSe +
           zerosInfisc(x.SeriePrestacao.toUpper(), 3) + zerosInfisc(x.Numero, 9) +
           zerosInfisc(QString::number(x.cNFSe), 9);
}

std::vector<TNFSeW_Infisc::No> TNFSeW_Infisc::GerarListaDet() {
    FPdTotBCISS = FPdTotISS = 0;
    std::vector<No> r;
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    const TIBSCBSDPS& ibs = NFSe->IBSCBS;
    const bool comIbs = !ibs.dest.xNome.isEmpty() || !ibs.cIndOp.isEmpty() || !ibs.imovel.cCIB.isEmpty() ||
                        !ibs.imovel.ender.CEP.isEmpty() || !ibs.imovel.ender.endExt.cEndPost.isEmpty();
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = *itens[i];
        GrupoWriter det(*this, QString::fromLatin1(grInf::det));
        det.campo(cinf::Serv::nItem, QString::number(i + 1));
        det.anexar(GerarServico(it));
        if (it.ValorISSST > 0)
            det.anexar(GerarISSST(it));
        if (comIbs)
            det.anexar(GerarIBSCBS(NFSe->IBSCBS));
        r.push_back(det.fechar());
    }
    AlertarOcorrencias(itens.Count(), QString::fromLatin1(grInf::det));
    return r;
}

TNFSeW_Infisc::No TNFSeW_Infisc::GerarServico(const TItemServicoCollectionItem& it) {
    namespace s = cinf::Serv;
    const TNFSe& x = *NFSe;
    const bool n = v101();
    GrupoWriter g(*this, QString::fromLatin1(grInf::serv));
    g.campo(s::cServ, it.CodServ);
    if (n)
        g.campo(s::cLCServ, it.CodLCServ);
    g.campo(s::xServ, it.ItemListaServico.isEmpty() ? it.Descricao
                                                    : it.Descricao + QStringLiteral(" (Class.: ") +
                                                          it.ItemListaServico + QLatin1Char(')'));
    if (n) {
        g.campo(s::localTributacao, QString::number(x.Servico.MunicipioIncidencia));
        g.campo(s::localVerifResServ, QStringLiteral("1"));
    }
    g.campo(s::uTrib, it.Unidade);
    g.campo(s::qTrib, it.Quantidade);
    g.campo(n ? s::vUnit.comTipo(TRUVeTipoCampo::tcDe4, s::vUnit.max) : s::vUnit, it.ValorUnitario);
    g.campo(s::vServ, it.ValorTotal);
    g.campo(s::vDesc, it.DescontoIncondicionado);
    if (n)
        g.campo(s::vDed, it.ValorDeducoes);
    // Required of a Simples Nacional issuer.
    const int sn = x.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retSimplesNacional ||
                           x.OptanteSimplesNacional == TnfseSimNao::snSim
                       ? 1
                       : 0;
    if (it.ValorISSST == 0)
        g.campo(s::vBCISS, it.BaseCalculo, sn);
    g.campo(s::pISS, it.Aliquota, sn);
    g.campo(s::vISS, it.ValorISS, sn);
    FPdTotBCISS += it.BaseCalculo;
    FPdTotISS += it.ValorISS;
    g.campo(s::pRed, it.AliqReducao);
    g.campo(s::vRed, it.ValorReducao);
    if (it.ValorINSS > 0) {
        if (n) {
            g.campo(s::vBCINSS, it.ValorBCINSS);
            g.campo(s::pRetINSS, it.AliqRetINSS);
        }
        g.campo(s::vRetINSS, it.ValorINSS);
    }
    if (it.ValorIRRF > 0) {
        if (n) {
            g.campo(s::vBCRetIR, it.ValorBCRetIRRF);
            g.campo(s::pRetIR, it.AliqRetIRRF);
            g.campo(s::vRetIR, it.ValorIRRF);
        } else {
            g.campo(s::xRetIRF, QStringLiteral("Retenção IRRF"));
            g.campo(s::vRetIRF, it.ValorIRRF);
        }
    }
    if (n && it.ValorCOFINS > 0) {
        g.campo(s::vBCCOFINS, it.ValorBCCOFINS);
        g.campo(s::pRetCOFINS, it.AliqRetCOFINS);
        g.campo(s::vRetCOFINS, it.ValorCOFINS);
    }
    if (n && it.ValorCSLL > 0) {
        g.campo(s::vBCCSLL, it.ValorBCCSLL);
        g.campo(s::pRetCSLL, it.AliqRetCSLL);
        g.campo(s::vRetCSLL, it.ValorCSLL);
    }
    if (it.ValorPIS > 0) {
        if (n) {
            g.campo(s::vBCPISPASEP, it.ValorBCPIS);
            g.campo(s::pRetPISPASEP, it.AliqRetPIS);
            g.campo(s::vRetPISPASEP, it.ValorPIS);
        } else {
            g.campo(s::xRetPIS, QStringLiteral("Retenção PIS"));
            g.campo(s::vRetPIS, it.ValorPIS);
        }
    }
    if (!n && it.ValorCOFINS > 0) {
        g.campo(s::xRetCOFINS, QStringLiteral("Retenção COFINS"));
        g.campo(s::vRetCOFINSLei, it.ValorCOFINS);
    }
    if (!n && it.ValorCSLL > 0) {
        g.campo(s::xRetCSLL, QStringLiteral("Retenção CSLL"));
        g.campo(s::vRetCSLLLei, it.ValorCSLL);
    }
    g.campo(s::totalAproxTribServ, it.totalAproxTribServ);
    if (n && (it.ValorPIS > 0 || it.ValorCOFINS > 0))
        g.campo(s::tpRetPisCofins, tpRetPisCofinsToStr(x.Servico.Valores.tribFed.tpRetPisCofins));
    g.campo(s::cNBS, x.Servico.CodigoNBS);
    return g.fechar();
}

TNFSeW_Infisc::No TNFSeW_Infisc::GerarISSST(const TItemServicoCollectionItem& it) {
    namespace s = cinf::ISSST;
    GrupoWriter g(*this, QString::fromLatin1(grInf::ISSST));
    if (v101()) {
        g.campo(s::vRedBCST, 0.0);
        g.campo(s::vBCST, it.BaseCalculo);
        g.campo(s::pISSST, it.AliqISSST);
    }
    g.campo(s::vISSST, it.ValorISSST);
    return g.fechar();
}

TNFSeW_Infisc::No TNFSeW_Infisc::GerarObservacoes() {
    GrupoWriter g(*this, QString::fromLatin1(grInf::Observacoes));
    g.campo(cinf::Adic::xinf, NFSe->OutrasInformacoes.left(cinf::Adic::kPedaco));
    return g.fechar();
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Infisc::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const NoInfisc raiz = IniciarLeitura();
        tpXML = Arquivo.contains("NFS-e") ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        ok = LerXmlNfse(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

bool TNFSeR_Infisc::LerXmlNfse(NoInfisc ANode) {
    // The document itself, or the note inside an answer's root.
    NoInfisc no = notaInfisc(ANode);
    if (!no && (ANode->LocalName() == QLatin1String(grInf::NFSe) ||
                ANode->LocalName() == QLatin1String(cinf::Retorno::NFSe)))
        no = infla::filho(ANode, grInf::infNFSe) ? infla::filho(ANode, grInf::infNFSe) : ANode;
    else if (no && no->LocalName() != QLatin1String(grInf::infNFSe) && infla::filho(no, grInf::infNFSe))
        no = infla::filho(no, grInf::infNFSe);
    if (!no)
        return true;
    TNFSe& x = *NFSe;
    if (const NoInfisc id = infla::filho(no, grInf::Id)) {
        leiaute::ler(*this, id, cinf::leiautes::identificacao, x, ganchosInfisc());
        x.CodigoVerificacao = QString::number(x.cNFSe);
        x.infNFSe.ID = onlyDigits(x.CodigoVerificacao);
    }
    // The parties, the building work, the expenses and the carrier through their trees.
    const std::pair<const char*, const leiaute::Leiaute*> grupos[] = {
        {infla::filho(no, grInf::emit) ? grInf::emit : grInf::prest, &cinf::leiautes::prestador},
        {grInf::TomS, &cinf::leiautes::tomador},
        {grInf::dadosDaObra, &cinf::leiautes::dadosDaObra},
        {grInf::despesas, &cinf::leiautes::despesas},
        {grInf::transportadora, &cinf::leiautes::transportadora},
        {grInf::faturas, &cinf::leiautes::faturas}};
    for (const auto& [tag, arvore] : grupos)
        if (const NoInfisc g = infla::filho(no, tag))
            leiaute::ler(*this, g, *arvore, *NFSe, ganchosInfisc());
    // An address without its city's name gets it from the city's code.
    for (const auto& [parte, endereco] : {std::pair{grInf::emit, &NFSe->Prestador.Endereco},
                                          {grInf::prest, &NFSe->Prestador.Endereco},
                                          {grInf::TomS, &NFSe->Tomador.Endereco}})
        if (infla::filho(infla::filho(no, parte), parte == grInf::TomS ? grInf::ender : grInf::end) &&
            endereco->xMunicipio.isEmpty())
            CompletarCidade(*endereco);
    LerListaDet(no);
    if (const NoInfisc total = infla::filho(no, grInf::total)) {
        leiaute::ler(*this, total, cinf::leiautes::total, x, ganchosInfisc());
        TValores& v = x.Servico.Valores;
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        // A withheld amount makes the ISS withheld.
        if (infla::filho(total, grInf::ISS) && v.ValorIssRetido > 0)
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    }
    LerObservacoes(no);
    LerCampoLink();
    return true;
}

void TNFSeR_Infisc::LerListaDet(NoInfisc N) {
    namespace s = cinf::Serv;
    TNFSe& x = *NFSe;
    x.Servico.MunicipioIncidencia = 0;
    for (NoInfisc det : talvex::dfe::filhosQualquerNs(N, QString::fromLatin1(grInf::det))) {
        LerIBSCBS(infla::filho(det, campos::IBSCBS::grupo), x.IBSCBS);
        const NoInfisc sv = infla::filho(det, grInf::serv);
        if (!sv)
            continue;
        TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
        it.CodServ = infla::texto(sv, s::cServ);
        it.Descricao = it.CodServ + QStringLiteral(" - ") + infla::texto(sv, s::xServ);
        it.Quantidade = decimalLido(sv, s::qTrib, it.Quantidade);
        it.ValorUnitario = decimalLido(sv, s::vUnit, it.ValorUnitario);
        it.ValorTotal = decimalLido(sv, s::vServ, it.ValorTotal);
        it.DescontoIncondicionado = decimalLido(sv, s::vDesc, it.DescontoIncondicionado);
        it.ValorDeducoes = decimalLido(sv, s::vDed, it.ValorDeducoes);
        it.Aliquota = decimalLido(sv, s::pISS, it.Aliquota);
        it.ValorISS = decimalLido(sv, s::vISS, it.ValorISS);
        it.BaseCalculo = decimalLido(sv, s::vBCISS, it.BaseCalculo);
        it.AliqReducao = decimalLido(sv, s::pRed, it.AliqReducao);
        it.ValorReducao = decimalLido(sv, s::vRed, it.ValorReducao);
        it.Unidade = infla::filho(sv, s::uTrib.tag) ? infla::texto(sv, s::uTrib) : it.Unidade;
        it.AliqRetIRRF = decimalLido(sv, s::pRetIR, it.AliqRetIRRF);
        it.ValorBCRetIRRF = decimalLido(sv, s::vBCRetIR, it.ValorBCRetIRRF);
        // 1.00 and 1.01 name the withheld values apart.
        const auto umOuOutro = [&](const Campo& a, const Campo& b, const DecimalExato& atual) {
            const DecimalExato v = decimalLido(sv, a, 0);
            return v != 0 ? v : decimalLido(sv, b, atual);
        };
        it.ValorIRRF = umOuOutro(s::vRetIRF, s::vRetIR, it.ValorIRRF);
        it.ValorPIS = umOuOutro(s::vRetPIS, s::vRetPISPASEP, it.ValorPIS);
        it.AliqRetPIS = decimalLido(sv, s::pRetPISPASEP, it.AliqRetPIS);
        it.ValorBCPIS = decimalLido(sv, s::vBCPISPASEP, it.ValorBCPIS);
        it.ValorCOFINS = umOuOutro(s::vRetCOFINSLei, s::vRetCOFINS, it.ValorCOFINS);
        it.AliqRetCOFINS = decimalLido(sv, s::pRetCOFINS, it.AliqRetCOFINS);
        it.ValorBCCOFINS = decimalLido(sv, s::vBCCOFINS, it.ValorBCCOFINS);
        it.ValorCSLL = umOuOutro(s::vRetCSLLLei, s::vRetCSLL, it.ValorCSLL);
        it.AliqRetCSLL = decimalLido(sv, s::pRetCSLL, it.AliqRetCSLL);
        it.ValorBCCSLL = decimalLido(sv, s::vBCCSLL, it.ValorBCCSLL);
        it.ValorINSS = decimalLido(sv, s::vRetINSS, it.ValorINSS);
        it.AliqRetINSS = decimalLido(sv, s::pRetINSS, it.AliqRetINSS);
        it.ValorBCINSS = decimalLido(sv, s::vBCINSS, it.ValorBCINSS);
        it.CodLCServ = infla::texto(sv, s::cLCServ);
        if (const NoInfisc st = infla::filho(det, grInf::ISSST)) {
            namespace t = cinf::ISSST;
            it.AliqISSST = decimalLido(st, t::pISSST, it.AliqISSST);
            it.ValorISSST = decimalLido(st, t::vISSST, it.ValorISSST);
            it.BaseCalculo = decimalLido(st, t::vBCST, it.BaseCalculo);
        }
        it.totalAproxTribServ = decimalLido(sv, s::totalAproxTribServ, it.totalAproxTribServ);
        if (x.Servico.MunicipioIncidencia == 0)
            x.Servico.MunicipioIncidencia = inteiroLido(sv, s::localTributacao, 0);
        if (x.Servico.CodigoNBS.isEmpty())
            x.Servico.CodigoNBS = infla::texto(sv, s::cNBS);
        if (const QString t = infla::texto(sv, s::tpRetPisCofins); !t.isEmpty()) {
            bool ok = false;
            const TtpRetPisCofins r = StrTotpRetPisCofins(ok, t);
            if (ok)
                x.Servico.Valores.tribFed.tpRetPisCofins = r;
            else
                anotar(s::tpRetPisCofins.tagTexto(), QStringLiteral("'%1' não é um código da tabela").arg(t));
        }
    }
}

void TNFSeR_Infisc::LerObservacoes(NoInfisc N) {
    TNFSe& x = *NFSe;
    namespace a = cinf::Adic;
    // The name the writer writes, and the capitalised one some answers carry.
    if (const NoInfisc obs = infla::filho(N, grInf::Observacoes)) {
        const NoInfisc xinf =
            infla::filho(obs, a::xinf.tag) ? infla::filho(obs, a::xinf.tag) : infla::filho(obs, a::xInf.tag);
        if (xinf)
            x.OutrasInformacoes = talvex::dfe::textoDe(xinf);
    }
    // The pieces of 1.01, joined in order; a note without them keeps the remarks read above.
    const std::vector<NoInfisc> pedacos =
        talvex::dfe::filhosQualquerNs(N, QString::fromLatin1(cinf::Adic::infAdic.tag));
    if (!pedacos.empty()) {
        QString t;
        for (NoInfisc p : pedacos)
            t += p->Content(); // untrimmed: a piece may end in a blank
        x.OutrasInformacoes =
            FpQuebradeLinha.isEmpty() ? t : t.replace(FpQuebradeLinha, QStringLiteral("\r\n"));
    }
    if (infla::filho(N, cinf::Adic::infAdicAT.tag))
        x.infAdicAT = infla::texto(N, cinf::Adic::infAdicAT) == QLatin1String("1") ? TnfseSimNao::snSim
                                                                                   : TnfseSimNao::snNao;
}

namespace providers {

QString TRUVeNFSeProviderInfisc::AjustarPrefixoRps(const QString& ARps) {
    static const QRegularExpression nota(
        QStringLiteral("<(?:[\\w.-]+:)?NFS-e(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?NFS-e\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = nota.match(ARps);
    return m.hasMatch() ? QStringLiteral("<NFS-e>") + m.captured(1) + QStringLiteral("</NFS-e>") : ARps;
}

QString TRUVeNFSeProviderInfisc::Mensagem(TNFSeWebserviceResponse& R, const char* ARaiz,
                                          const ValoresPedido& AValores, const QString& AEscrito) {
    const QString cnpj = onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ);
    if (cnpj.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X130"), QStringLiteral("Emitente.CNPJ não informado."));
        return QString();
    }
    // The city's namespace on the message, as the request element that carries it declares it.
    const TConfigWebServices& w = ConfigWebServices;
    const bool producao = Owner().Configuracoes().WebServices().AmbienteCodigo() == 1;
    const QString ns = producao ? w.Producao().NameSpace : w.Homologacao().NameSpace;
    std::vector<TDeclaracaoXml> atributos{{w.AtribVerLote, w.VersaoAtrib}};
    if (!ns.isEmpty())
        atributos.push_back({QStringLiteral("xmlns"), ns});
    TPedidoXml pedido;
    TRUVeXmlNode* raiz = pedido.Raiz(QString::fromLatin1(ARaiz), atributos);
    pedido.Valor(raiz, QStringLiteral("CNPJ"), cnpj);
    for (const auto& [tag, valor] : AValores)
        pedido.Valor(raiz, tag, valor);
    if (!AEscrito.isEmpty())
        pedido.Escrito(raiz, AEscrito);
    return pedido.Xml();
}

void TRUVeNFSeProviderInfisc::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const TConfigWebServices& w = ConfigWebServices;
    P.Versao = QLatin1Char(' ') + w.AtribVerLote + QStringLiteral("=\"") + w.VersaoAtrib + QLatin1Char('"');
    R.ArquivoEnvio = Mensagem(
        R, "envioLote",
        {{QStringLiteral("dhTrans"), FRelogio().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}}, P.Xml);
}

std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeProviderInfisc::LerDocumento(TNFSeWebserviceResponse& R) {
    std::unique_ptr<TRUVeXmlDocument> doc = DocumentoDaResposta(R);
    if (!doc)
        return nullptr;
    // The service's answer element, or one holding what its answers hold: an HTML page or another
    // service's document is none.
    const NoInfisc raiz = doc->Root();
    bool doServico = false;
    namespace r = cinf::Retorno;
    for (const char* nome :
         {r::confirmaLote, r::resultadoLote, r::resPedidoLoteNFSe, r::resPedidoNFSe, r::resCancelaNFSe})
        doServico = doServico || raiz->LocalName() == QLatin1String(nome);
    for (const char* filho :
         {r::sit.tag, r::motivos, r::mot.tag, r::cLote.tag, r::nProt.tag, grInf::NFSe, r::NFSe})
        doServico = doServico || infla::filho(raiz, filho);
    if (!doServico) {
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: a resposta da prefeitura não é do serviço de NFS-e (nem "
                           "situação, nem motivos, nem notas); confira o endereço configurado e "
                           "tente de novo."));
        return nullptr;
    }
    return doc;
}

void TRUVeNFSeProviderInfisc::LerMensagensRetorno(NoInfisc ANode, TNFSeWebserviceResponse& R,
                                                  const QString& ASituacao) {
    namespace r = cinf::Retorno;
    const NoInfisc motivos = infla::filho(ANode, r::motivos);
    const bool alerta = ASituacao == QLatin1String("100");
    for (NoInfisc m :
         talvex::dfe::filhosQualquerNs(motivos ? motivos : ANode, QString::fromLatin1(r::mot.tag))) {
        const NoInfisc interno = infla::filho(m, r::mot.tag);
        const QString texto = talvex::dfe::textoDe(interno ? interno : m).trimmed();
        if (texto.isEmpty())
            continue;
        (alerta ? R.Alertas() : R.Erros()).New()->Descricao = texto;
    }
}

bool TRUVeNFSeProviderInfisc::LerLote(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& R) {
    namespace r = cinf::Retorno;
    const QString lote = R.NumeroLote.trimmed();
    const QString cLote = infla::texto(ARaiz, r::cLote);
    // An answer about another batch says nothing of this one.
    if (!cLote.isEmpty() && !lote.isEmpty() && cLote != lote) {
        AdicionarErro(
            R, QStringLiteral("X204"),
            QStringLiteral("A prefeitura respondeu sobre o lote %1, não sobre o lote %2. Nada foi lido; "
                           "consulte o lote %2 antes de enviá-lo de novo.")
                .arg(cLote, lote));
        return false;
    }
    R.Data = infla::instante(ARaiz, r::dhRecbto, FusoDaCidade());
    R.Situacao = infla::texto(ARaiz, r::sit);
    if (!cLote.isEmpty())
        R.NumeroLote = cLote;
    return true;
}

void TRUVeNFSeProviderInfisc::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    if (LerLote(doc->Root(), R))
        LerMensagensRetorno(doc->Root(), R, R.Situacao);
}

void TRUVeNFSeProviderInfisc::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroLote, "X111", "Número do Lote não informado."}}))
        return;
    R.ArquivoEnvio = Mensagem(R, "pedidoStatusLote", {{QStringLiteral("cLote"), R.NumeroLote.trimmed()}});
}

void TRUVeNFSeProviderInfisc::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    namespace r = cinf::Retorno;
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    const NoInfisc raiz = doc->Root();
    if (!LerLote(raiz, R))
        return;
    const std::vector<NoInfisc> notas = notasDaRespostaInfisc(raiz);
    if (notas.empty()) {
        LerMensagensRetorno(raiz, R, R.Situacao);
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return;
    }
    for (NoInfisc n : notas) {
        R.idNota = infla::texto(n, r::chvAcessoNFSe);
        R.Situacao = infla::texto(n, r::sit);
        TNFSeResumoCollectionItem& resumo = *R.Resumos().New();
        resumo.ChaveDFe = R.idNota;
        resumo.Situacao = R.Situacao;
        // Each note's messages follow its own situation.
        LerMensagensRetorno(n, R, R.Situacao);
    }
}

void TRUVeNFSeProviderInfisc::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    const TInfConsultaNFSe& i = R.InfConsultaNFSe();
    const QString inicial = i.NumeroIniNFSe.trimmed();
    const QString final_ = i.NumeroFinNFSe.trimmed();
    const QString fmt = QStringLiteral("yyyy-MM-dd");
    ValoresPedido numeros, datas;
    if (!inicial.isEmpty())
        numeros.push_back({QStringLiteral("notaInicial"), inicial});
    if (!final_.isEmpty())
        numeros.push_back({QStringLiteral("notaFinal"), final_});
    if (i.DataInicial.isValid())
        datas.push_back({QStringLiteral("emissaoInicial"), i.DataInicial.toString(fmt)});
    if (i.DataFinal.isValid())
        datas.push_back({QStringLiteral("emissaoFinal"), i.DataFinal.toString(fmt)});
    // 1.00 takes either the two numbers or the dates; 1.01 both. A date not given is not sent.
    const bool ambos = !inicial.isEmpty() && !final_.isEmpty();
    ValoresPedido faixa;
    if (FVersaoLayout == TVersaoNFSe::ve101) {
        faixa = numeros;
        faixa.insert(faixa.end(), datas.begin(), datas.end());
    } else
        faixa = ambos ? numeros : datas;
    if (faixa.empty()) {
        if (inicial.isEmpty())
            AdicionarErro(R, QStringLiteral("X105"), QStringLiteral("Número Inicial da NFSe não informado."));
        else
            AdicionarErro(R, QStringLiteral("X106"), QStringLiteral("Número Final da NFSe não informado."));
        return;
    }
    if (!i.SerieNFSe.trimmed().isEmpty())
        faixa.push_back({QStringLiteral("serieNotaFiscal"), i.SerieNFSe.trimmed()});
    R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    R.ArquivoEnvio = Mensagem(R, "pedidoLoteNFSe", faixa);
}

void TRUVeNFSeProviderInfisc::PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    const QString chave = R.InfConsultaNFSe().ChaveNFSe.trimmed();
    if (chave.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X118"), QStringLiteral("Chave da NFSe não informada."));
        return;
    }
    R.Metodo = TMetodo::tmConsultarNFSePorChave;
    R.ArquivoEnvio = Mensagem(R, "pedidoNFSe", {{QStringLiteral("chvAcessoNFS-e"), chave}});
}

void TRUVeNFSeProviderInfisc::TratarNotas(TNFSeConsultaNFSeResponse& R) {
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    try {
        const NoInfisc raiz = doc->Root();
        // The messages follow the situation of this answer.
        LerMensagensRetorno(raiz, R, infla::texto(raiz, cinf::Retorno::sit));
        const std::vector<NoInfisc> notas = notasDaRespostaInfisc(raiz);
        if (notas.empty()) {
            if (R.Erros().Count() == 0)
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        // Every note checked before any is stored: an answer is taken whole or not at all.
        const TInfConsultaNFSe& i = R.InfConsultaNFSe();
        bool okIni = false, okFim = false;
        const qlonglong ini = i.NumeroIniNFSe.trimmed().toLongLong(&okIni);
        const qlonglong fim = i.NumeroFinNFSe.trimmed().toLongLong(&okFim);
        const bool porFaixa = R.Metodo == TMetodo::tmConsultarNFSePorFaixa && okIni && okFim;
        for (NoInfisc n : notas) {
            const QString numero = numeroDaNotaInfisc(n);
            if (numero.isEmpty()) {
                AdicionarErro(
                    R, QStringLiteral("X203"),
                    QStringLiteral("A prefeitura devolveu uma NFS-e sem infNFSe/Id/nNFS-e. Nada foi "
                                   "gravado; repita a consulta."));
                return;
            }
            bool ok = false;
            const qlonglong v = numero.toLongLong(&ok);
            if (porFaixa && (!ok || v < ini || v > fim)) {
                AdicionarErro(
                    R, QStringLiteral("X204"),
                    QStringLiteral("A prefeitura devolveu a NFS-e %1, fora da faixa de %2 a %3 pedida. "
                                   "Nada foi gravado; repita a consulta.")
                        .arg(numero, i.NumeroIniNFSe.trimmed(), i.NumeroFinNFSe.trimmed()));
                return;
            }
            // Read into a draft first: a note that cannot be read throws before any is stored.
            TNFSe rascunho;
            auto leitor = InstanciarLeitorXml(rascunho);
            leitor->NFSe = &rascunho;
            leitor->Arquivo = n->OuterXmlComEscopo();
            leitor->LerXml();
        }
        TNotasFiscais& lista = Owner().NotasFiscais();
        for (NoInfisc n : notas) {
            TNotaFiscal* nota = AtribuirXmlNFSe(lista.FindByNFSe(numeroDaNotaInfisc(n)), n);
            if (!nota)
                throw ERUVeDFeException(
                    QStringLiteral("a NFS-e %1 da resposta não pôde ser lida.").arg(numeroDaNotaInfisc(n)));
            GravarArquivoNFSe(*nota);
        }
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderInfisc::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    TratarNotas(R);
}

void TRUVeNFSeProviderInfisc::TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    TratarNotas(R);
}

void TRUVeNFSeProviderInfisc::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.ChaveNFSe, "X118", "Chave da NFSe não informada."},
                          {c.CodCancelamento, "X109", "Código de Cancelamento não informado."}}))
        return;
    R.ArquivoEnvio = Mensagem(R, "pedCancelaNFSe",
                              {{QStringLiteral("chvAcessoNFS-e"), c.ChaveNFSe.trimmed()},
                               {QStringLiteral("motivo"), c.CodCancelamento.trimmed()}});
}

void TRUVeNFSeProviderInfisc::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    namespace r = cinf::Retorno;
    const auto doc = LerDocumento(R);
    if (!doc)
        return;
    const NoInfisc raiz = doc->Root();
    R.Situacao = infla::texto(raiz, r::sit);
    LerMensagensRetorno(raiz, R, R.Situacao);
    R.DataCanc = infla::instante(raiz, r::dhRecbto, FusoDaCidade());
    R.Protocolo = infla::texto(raiz, r::nProt);
    if (R.Situacao == QLatin1String("100"))
        R.DescSituacao = QStringLiteral("NFS-e Cancelada");
}

} // namespace providers

} // namespace talvex::nfse
