#include "fiscaltables/manifestacao_destinatario.h"

#include "data/tdm.h"
#include "data/utils.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_distribuicao.h"
#include "fiscal/nfe/nfe_ws_evento.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "host/familia_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/private_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace talvex::fiscal {

namespace {

QString mdDigitos(const QString& s) {
    return TUtils().RemoveChar(s, QString());
}

QString mdSituacao(int codigo) {
    switch (codigo) {
    case 1:
        return QStringLiteral("Autorizado");
    case 2:
        return QStringLiteral("Denegado");
    case 3:
        return QStringLiteral("Cancelado");
    case 4:
        return QStringLiteral("Encerrado");
    default:
        return QString();
    }
}

int mdCodigoSituacao(TSituacaoDFe s) {
    return int(s) + 1;
}

TRUVeTipoEvento mdTipoEvento(int evento) {
    switch (evento) {
    case ManifestacaoDestinatario::Confirmacao:
        return TRUVeTipoEvento::teManifDestConfirmacao;
    case ManifestacaoDestinatario::Ciencia:
        return TRUVeTipoEvento::teManifDestCiencia;
    case ManifestacaoDestinatario::Desconhecimento:
        return TRUVeTipoEvento::teManifDestDesconhecimento;
    default:
        return TRUVeTipoEvento::teManifDestOperNaoRealizada;
    }
}

} // namespace

QString ManifestacaoDestinatario::CodigoEvento(int evento) {
    static const char* const codigos[] = {"210200", "210210", "210220", "210240"};
    return evento >= 0 && evento < 4 ? QString::fromLatin1(codigos[evento]) : QString();
}

TDBQuery& ManifestacaoDestinatario::Grade() const {
    return *m_c.ZQManifestDest;
}

TRUVeNFe& ManifestacaoDestinatario::Componente() const {
    return *talvex::host::NFeDaExecucao().RUVeNFe;
}

void ManifestacaoDestinatario::ConsultarManifestacoes(const QDate& inicial, const QDate& final,
                                                      int filtroEvento) {
    TDBQuery& q = Grade();
    q.Close();
    QString sql =
        QStringLiteral(R"(select * from "MANIFESTACAO_DESTINATARIO" where "DH_EMI" >= :dataInicial )"
                       R"(and "DH_EMI" <= :dataFinal )");
    if (!CodigoEvento(filtroEvento).isEmpty())
        sql += QStringLiteral(R"(and "TP_EVENTO" = :tpEvento )");
    sql += QStringLiteral(R"(order by "DH_EMI" desc)");
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("dataInicial")).SetValue(QDateTime(inicial, QTime(0, 0)));
    q.ParamByName(QStringLiteral("dataFinal")).SetValue(QDateTime(final, QTime(23, 59, 59, 999)));
    if (!CodigoEvento(filtroEvento).isEmpty())
        q.ParamByName(QStringLiteral("tpEvento")).SetAsString(CodigoEvento(filtroEvento));
    q.Open();
    if (TField* f = q.FindField(QStringLiteral("V_NF")))
        f->DisplayFormat = QStringLiteral("0.00");
}

qint64 ManifestacaoDestinatario::MaiorNSU() const {
    return m_c.ZConnectionDB
        ->ExecSQLScalar(QStringLiteral(R"(select coalesce(max("NSU"), 0) from "MANIFESTACAO_DESTINATARIO")"))
        .toLongLong();
}

QString ManifestacaoDestinatario::CNPJEmpresa() const {
    TDBQuery& e = *m_c.ZQEmpresa;
    if (!e.Active() || e.IsEmpty())
        throw ERUVeException(QStringLiteral("Nenhuma empresa aberta: entre no sistema com a empresa."));
    return mdDigitos(e.FieldByName(QStringLiteral("CPF")).AsString());
}

int ManifestacaoDestinatario::UFEmpresa() const {
    TDBQuery& e = *m_c.ZQEmpresa;
    if (!e.Active() || e.IsEmpty())
        return 0;
    if (TField* f = e.FindField(QStringLiteral("CODCIDADE")); f && f->AsInteger() >= 1000000)
        return f->AsInteger() / 100000;
    const QString uf = e.FieldByName(QStringLiteral("UF")).AsString().trimmed().toUpper();
    for (int c = 11; c <= 53; ++c)
        if (!uf.isEmpty() && RUVeDFeConversao::CodigoParaUF(c) == uf)
            return c;
    return 0;
}

QString ManifestacaoDestinatario::MontarNomeArquivoXML(const QString& pasta, const QString& cnpjcpf,
                                                       const QString& protocolo, const QDateTime& emissao) {
    const QString emitente = mdDigitos(cnpjcpf), prot = mdDigitos(protocolo);
    if (pasta.trimmed().isEmpty() || emitente.isEmpty() || prot.isEmpty() || !emissao.isValid())
        throw ERUVeException(QStringLiteral("Dados insuficientes para o nome do arquivo XML."));
    const QDir raiz(pasta.trimmed());
    if (!raiz.exists())
        throw ERUVeException(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta.trimmed()));
    const QString mes = emissao.date().toString(QStringLiteral("yyyyMM"));
    if (!raiz.exists(mes) && !raiz.mkdir(mes))
        throw ERUVeException(
            QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(raiz.filePath(mes)));
    return raiz.filePath(mes + QLatin1Char('/') + emissao.date().toString(QStringLiteral("ddMMyyyy")) +
                         QLatin1Char('_') + emitente + QLatin1Char('_') + prot + QStringLiteral("-nfe.xml"));
}

void ManifestacaoDestinatario::AtualizarSituacaoDFe(const QString& chave, int situacao) {
    m_c.ZConnectionDB->ExecSQL(
        QStringLiteral(
            R"(update "MANIFESTACAO_DESTINATARIO" set "C_SIT_DFE" = :situacao where "CH_DFE" = :chave)"),
        {{QStringLiteral("situacao"), mdSituacao(situacao)}, {QStringLiteral("chave"), chave}});
}

void ManifestacaoDestinatario::GravarUltimoNSU(qint64 ultimoNSU) {
    if (MaiorNSU() < ultimoNSU)
        m_c.ZConnectionDB->ExecSQL(
            QStringLiteral(R"(insert into "MANIFESTACAO_DESTINATARIO" ("NSU") values (:nsu))"),
            {{QStringLiteral("nsu"), ultimoNSU}});
}

ManifestacaoDestinatario::Distribuicao ManifestacaoDestinatario::Distribuir(const QString& ultimoNSU,
                                                                            const QString& pastaXML) {
    Distribuicao r;
    const QString nsu = mdDigitos(ultimoNSU);
    if (nsu.isEmpty() || nsu.size() > 15)
        throw ERUVeException(QStringLiteral("Informe o último NSU com até 15 dígitos."));
    const QString cnpj = CNPJEmpresa();
    TRUVeNFe& nfe = Componente();
    nfe.Configuracoes().Geral().SetModeloDF(RUVeNFeConversao::TDFeModeloDF::moNFe);
    if (nsu.toLongLong() == 0)
        nfe.DistribuicaoDFe(UFEmpresa(), cnpj, QStringLiteral("0"), QString(), QString());
    else
        nfe.DistribuicaoDFePorUltNSU(UFEmpresa(), cnpj, nsu);
    TRetDistDFeInt& ret = nfe.WebServices().DistribuicaoDFe().retDistDFeInt();
    if (ret.cStat != 138)
        return r;
    r.encontrados = true;
    TDBConnection& db = *m_c.ZConnectionDB;
    try {
        TDBQuery existe(&db);
        existe.SQL.SetText(QStringLiteral(
            R"(select count(*) as "N" from "MANIFESTACAO_DESTINATARIO" where "CH_DFE" = :chave)"));
        for (int i = 0; i < ret.docZip().Count(); ++i) {
            const TdocZipCollectionItem& item = ret.docZip()[i];
            const TresDFe& res = item.resDFe;
            if (item.schema == TSchemaDFe::schprocNFe && !pastaXML.trimmed().isEmpty()) {
                // Named by the date as stored, which is what printing finds it by.
                const QString nome =
                    MontarNomeArquivoXML(pastaXML, res.CNPJCPF, res.nProt, res.dhEmi.toLocalTime());
                QString erro;
                if (!WritePrivateFile(nome, item.XML.toUtf8(), &erro))
                    throw ERUVeException(
                        QStringLiteral("Não foi possível gravar \"%1\": %2").arg(nome, erro));
                ++r.arquivos;
            }
            const QString chave = mdDigitos(res.chDFe);
            if (chave.size() != 44)
                continue;
            existe.Close();
            existe.ParamByName(QStringLiteral("chave")).SetAsString(chave);
            existe.Open();
            if (existe.FieldByName(QStringLiteral("N")).AsInteger() > 0) {
                AtualizarSituacaoDFe(chave, mdCodigoSituacao(res.cSitDFe));
                continue;
            }
            QVariantMap p;
            p.insert(QStringLiteral("CH_DFE"), chave);
            p.insert(QStringLiteral("CNPJCPF"), res.CNPJCPF.left(20));
            p.insert(QStringLiteral("NOME"), res.xNome.left(60));
            p.insert(QStringLiteral("IE"), res.IE.left(14));
            p.insert(QStringLiteral("DH_EMI"), res.dhEmi.isValid()
                                                   ? QVariant(res.dhEmi.toLocalTime())
                                                   : QVariant(QMetaType(QMetaType::QDateTime)));
            p.insert(QStringLiteral("TP_NF"),
                     res.tpNF == TTipoNFe::tnEntrada ? QStringLiteral("Entrada") : QStringLiteral("Saida"));
            p.insert(QStringLiteral("V_NF"), res.vNF.toDouble());
            p.insert(QStringLiteral("DIG_VAL"), res.digVal);
            p.insert(QStringLiteral("DH_RECBTO"), res.dhRecbto.isValid()
                                                      ? QVariant(res.dhRecbto.toLocalTime())
                                                      : QVariant(QMetaType(QMetaType::QDateTime)));
            p.insert(QStringLiteral("N_PROT"), res.nProt.left(100));
            p.insert(QStringLiteral("C_SIT_DFE"), mdSituacao(mdCodigoSituacao(res.cSitDFe)));
            p.insert(QStringLiteral("NSU"), mdDigitos(item.NSU).toLongLong());
            db.ExecSQL(
                QStringLiteral(
                    R"(insert into "MANIFESTACAO_DESTINATARIO" ("CH_DFE", "CNPJCPF", "NOME", "IE", "DH_EMI", )"
                    R"("TP_NF", "V_NF", "DIG_VAL", "DH_RECBTO", "N_PROT", "C_SIT_DFE", "NSU") values )"
                    R"((:CH_DFE, :CNPJCPF, :NOME, :IE, :DH_EMI, :TP_NF, :V_NF, :DIG_VAL, :DH_RECBTO, )"
                    R"(:N_PROT, :C_SIT_DFE, :NSU))"),
                p);
        }
        r.documentos = ret.docZip().Count();
        GravarUltimoNSU(mdDigitos(ret.ultNSU).toLongLong());
        db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    return r;
}

ManifestacaoDestinatario::Manifestacao
ManifestacaoDestinatario::Manifestar(const QList<int>& bookmarks, int evento,
                                     const std::function<bool(const QString&, QString&)>& justificar) {
    Manifestacao r;
    if (bookmarks.isEmpty())
        return r;
    if (CodigoEvento(evento).isEmpty())
        throw ERUVeException(QStringLiteral("Selecione o evento!"));
    TDBQuery& q = Grade();
    const QString cnpj = CNPJEmpresa();
    QStringList chaves, justificativas;
    for (int b : bookmarks) {
        if (!q.GotoBookmark(b))
            continue;
        const QString chave = q.FieldByName(QStringLiteral("CH_DFE")).AsString().trimmed();
        if (chave.isEmpty())
            continue;
        QString texto;
        if (evento == NaoRealizada) {
            if (!justificar || !justificar(chave, texto))
                return r;
            if (texto.trimmed().size() < 15)
                throw ERUVeException(QStringLiteral("Justificativa deve conter no mínimo 15 caracteres!"));
        }
        chaves << chave;
        justificativas << texto.trimmed();
    }
    if (chaves.isEmpty())
        return r;

    TRUVeNFe& nfe = Componente();
    RUVeEventoNFe::TEventoNFe& lote = nfe.EventoNFe();
    lote.Evento.Clear();
    for (int i = 0; i < chaves.size(); ++i) {
        RUVeEventoNFe::TInfEvento& ev = lote.Evento.New()->InfEvento;
        ev.SetcOrgao(91);
        ev.chNFe = chaves[i];
        ev.CNPJ = cnpj;
        ev.dhEvento = QDateTime::currentDateTime();
        ev.tpEvento = mdTipoEvento(evento);
        ev.nSeqEvento = 1;
        if (evento == NaoRealizada)
            ev.detEvento.xJust = justificativas[i];
    }
    nfe.EnviarEvento(1);
    r.enviado = true;

    // Each answer goes to the row of its key; a key the answer left out is reported, not guessed.
    QHash<QString, const RUVeEventoNFe::TRetInfEvento*> respostas;
    const RUVeEventoNFe::TRetEventoNFe& retorno = nfe.WebServices().EnvEvento().EventoRetorno();
    for (int i = 0; i < retorno.retEvento.Count(); ++i) {
        const RUVeEventoNFe::TRetInfEvento& ret = retorno.retEvento[i]->RetInfEvento;
        const QString chave = mdDigitos(ret.chNFe);
        if (ret.cStat != 0 && !respostas.contains(chave) &&
            (ret.tpEvento == mdTipoEvento(evento) || ret.tpEvento == TRUVeTipoEvento::teNaoMapeado))
            respostas.insert(chave, &ret);
    }
    TDBConnection& db = *m_c.ZConnectionDB;
    try {
        for (const QString& chave : chaves) {
            const RUVeEventoNFe::TRetInfEvento* ret = respostas.value(chave);
            if (!ret) {
                r.semResposta << chave;
                continue;
            }
            QVariantMap p;
            p.insert(QStringLiteral("C_ORGAO"), ret->cOrgao);
            p.insert(QStringLiteral("C_STAT"), ret->cStat);
            p.insert(QStringLiteral("MOTIVO"), ret->xMotivo.left(100));
            p.insert(QStringLiteral("TP_EVENTO"), CodigoEvento(evento));
            p.insert(QStringLiteral("EVENTO"), ret->xEvento.left(100));
            p.insert(QStringLiteral("N_SEQ_EVENTO"), ret->nSeqEvento);
            p.insert(QStringLiteral("EMAIL"), ret->emailDest.left(200));
            p.insert(QStringLiteral("DH_REG_EVENTO"), ret->dhRegEvento.isValid()
                                                          ? QVariant(ret->dhRegEvento.toLocalTime())
                                                          : QVariant(QMetaType(QMetaType::QDateTime)));
            p.insert(QStringLiteral("CH_DFE"), chave);
            db.ExecSQL(
                QStringLiteral(
                    R"(update "MANIFESTACAO_DESTINATARIO" set "C_ORGAO" = :C_ORGAO, "C_STAT" = :C_STAT, )"
                    R"("MOTIVO" = :MOTIVO, "TP_EVENTO" = :TP_EVENTO, "EVENTO" = :EVENTO, "N_SEQ_EVENTO" = )"
                    R"(:N_SEQ_EVENTO, "EMAIL" = :EMAIL, "DH_REG_EVENTO" = :DH_REG_EVENTO where "CH_DFE" = )"
                    R"(:CH_DFE)"),
                p);
            ++r.respondidos;
        }
        db.Commit();
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
    return r;
}

QString ManifestacaoDestinatario::LerCaminhoXML() const {
    return m_c.Ini->ReadString(QStringLiteral("NFE_XML_ENTRADA"), QStringLiteral("PathXML_") + CNPJEmpresa(),
                               QString());
}

void ManifestacaoDestinatario::GravarCaminhoXML(const QString& caminho) {
    m_c.Ini->WriteString(QStringLiteral("NFE_XML_ENTRADA"), QStringLiteral("PathXML_") + CNPJEmpresa(),
                         caminho);
    m_c.Ini->UpdateFile();
}

void ManifestacaoDestinatario::ImprimirDANFE(const QString& pastaXML) {
    TDBQuery& q = Grade();
    const QString tipo = q.FieldByName(QStringLiteral("TP_EVENTO")).AsString().trimmed();
    if (tipo != QLatin1String("210200") && tipo != QLatin1String("210210"))
        throw ERUVeException(
            QStringLiteral("DFe deve possuir evento de Ciencia ou Confirmação da Operação!"));
    TRUVeNFe& nfe = Componente();
    nfe.NotasFiscais().Clear();
    QString nome;
    try {
        nome = MontarNomeArquivoXML(pastaXML, q.FieldByName(QStringLiteral("CNPJCPF")).AsString(),
                                    q.FieldByName(QStringLiteral("N_PROT")).AsString(),
                                    q.FieldByName(QStringLiteral("DH_EMI")).AsDateTime());
    } catch (const ERUVeException&) {
        nome.clear();
    }
    if (nome.isEmpty() || !QFile::exists(nome))
        throw ERUVeException(QStringLiteral("Arquivo XML não encontrado!"));
    TRUVeDFeDANFeReport* danfe = talvex::host::NFeDaExecucao().RUVeNFeDANFEFR1;
    if (!danfe)
        throw ERUVeException(QStringLiteral("A impressão do DANFE não está disponível nesta instalação."));
    nfe.SetDANFE(danfe);
    try {
        nfe.NotasFiscais().LoadFromFile(nome);
        nfe.NotasFiscais().Imprimir();
    } catch (...) {
        nfe.NotasFiscais().Clear();
        throw;
    }
    nfe.NotasFiscais().Clear();
}

} // namespace talvex::fiscal
