#include "fiscal/nfe/print/danfce_80mm_textos.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/print/danfce_texto.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/xml/xml_util.h"

namespace talvex::nfe::danfce {

namespace {

TRUVeNFe& componente(TRUVeDFe* AComponente) {
    auto* nfe = dynamic_cast<TRUVeNFe*>(AComponente);
    if (!nfe)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    return *nfe;
}

QString juntar(const QStringList& partes) {
    QStringList r;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r.join(QLatin1Char(' '));
}

} // namespace

QString DadosQRCode(const TNFe& ANFe, TRUVeDFe* AComponente) {
    const QString proprio = ANFe.infNFeSupl.qrCode.trimmed();
    if (!proprio.isEmpty())
        return proprio;
    return componente(AComponente).GetURLQRCode(ANFe);
}

QString URLConsulta(const TNFe& ANFe, TRUVeDFe* AComponente) {
    const QString propria = ANFe.infNFeSupl.urlChave.trimmed();
    if (!propria.isEmpty())
        return propria;
    return componente(AComponente)
        .GetURLConsultaNFCe(ANFe.Ide.cUF, ANFe.Ide.tpAmb, talvex::nfe::versaoInteira(ANFe.infNFe.Versao));
}

QString ChaveDigitos(const TNFe& ANFe) {
    return talvex::dfe::onlyDigits(ANFe.infNFe.ID);
}

QString NumeroDocumento(const TNFe& ANFe, bool AFormatar) {
    return talvex::nfce::formatarNumeroNFCe(ANFe.Ide.nNF, AFormatar);
}

QString Serie(const TNFe& ANFe) {
    return talvex::nfce::formatarSerie(ANFe.Ide.serie);
}

QString Dinheiro(Currency AValor) {
    return talvex::nfce::formatarValor(AValor);
}

QString DataHora(const QDateTime& AData) {
    return talvex::nfce::formatarDataHora(AData);
}

Consumidor IdentificarConsumidor(const TNFe& ANFe) {
    Consumidor c;
    c.nome = ANFe.Dest.xNome.trimmed();
    const QString estrangeiro = ANFe.Dest.idEstrangeiro.trimmed();
    const QString doc = ANFe.Dest.CNPJCPF.trimmed();
    if (!estrangeiro.isEmpty()) {
        c.tipo = TipoConsumidor::Estrangeiro;
        c.documento = estrangeiro;
    } else if (!doc.isEmpty() && doc.size() < 12) {
        c.tipo = TipoConsumidor::CPF;
        c.documento = talvex::nfce::formatarCPF(doc);
    } else if (!doc.isEmpty()) {
        c.tipo = TipoConsumidor::CNPJ;
        c.documento = talvex::nfce::formatarCNPJ(doc);
    }
    return c;
}

QString TextoConsumidor(const Consumidor& AConsumidor) {
    QString id;
    switch (AConsumidor.tipo) {
    case TipoConsumidor::Nenhum:
        return QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    case TipoConsumidor::Estrangeiro:
        id = QStringLiteral("CONSUMIDOR ID Estrangeiro: ");
        break;
    case TipoConsumidor::CPF:
        id = QStringLiteral("CONSUMIDOR CPF: ");
        break;
    case TipoConsumidor::CNPJ:
        id = QStringLiteral("CONSUMIDOR CNPJ: ");
        break;
    }
    return (id + AConsumidor.documento + QLatin1Char(' ') + AConsumidor.nome).trimmed();
}

QString EnderecoConsumidor(const TNFe& ANFe) {
    const auto& e = ANFe.Dest.EnderDest;
    return juntar({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun});
}

QString JuntarPresentes(const QString& AInicio, std::initializer_list<std::pair<QString, QString>> APartes) {
    QString r = AInicio.trimmed();
    for (const auto& [separador, parte] : APartes)
        if (!parte.trimmed().isEmpty())
            r += separador + parte.trimmed();
    return r;
}

QString Linhas(const QString& ATexto) {
    QString t = ATexto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QStringList Observacoes(const TNFe& ANFe, const TRUVeNFeDANFCEClass& AConfig) {
    const QString quebra = AConfig.CaractereQuebraDeLinha();
    auto quebrar = [&quebra](QString t) {
        if (!quebra.isEmpty())
            t.replace(quebra, QLatin1String("\n"));
        return Linhas(t);
    };
    QStringList r;
    if (AConfig.ImprimeInfContr)
        for (int i = 0; i < ANFe.InfAdic.obsCont.Count(); ++i) {
            const auto* o = ANFe.InfAdic.obsCont[i];
            r << quebrar(o->xCampo + QStringLiteral(": ") + o->xTexto);
        }
    if (!ANFe.InfAdic.infCpl.isEmpty())
        r << quebrar(ANFe.InfAdic.infCpl);
    const auto& e = ANFe.Entrega;
    if (!e.xLgr.trimmed().isEmpty()) {
        r << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
        if (!e.xNome.trimmed().isEmpty())
            r << e.xNome.trimmed();
        const QString endereco = juntar({e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF});
        if (!endereco.isEmpty())
            r << endereco;
    }
    return r;
}

QString TextoTributosRecibo(const TNFe& ANFe, const TRUVeNFeDANFCEClass& AConfig) {
    if (AConfig.ImprimeTributos == TDFeTributos::trbNenhum)
        return QString();
    const Currency soma = AConfig.vTribFed + AConfig.vTribEst + AConfig.vTribMun;
    if (AConfig.ImprimeTributos == TDFeTributos::trbSeparadamente && soma > Currency(0))
        return QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 "
                              "Estadual R$ %3 Municipal R$ %4")
            .arg(Dinheiro(soma), Dinheiro(AConfig.vTribFed), Dinheiro(AConfig.vTribEst),
                 Dinheiro(AConfig.vTribMun));
    const Currency total = ANFe.Total.ICMSTot.vTotTrib;
    if (total > Currency(0))
        return QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
            .arg(Dinheiro(total));
    return QString();
}

} // namespace talvex::nfe::danfce

#include "fiscal/dfe/print/print_base_report.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace talvex::nfe::danfce {

TNFe& DefinirNFe(TNFe* ANFe, TRUVeDFe* AComponente) {
    if (ANFe)
        return *ANFe;
    auto* nfe = dynamic_cast<TRUVeNFe*>(AComponente);
    if (!nfe)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    if (nfe->NotasFiscais().Count() == 0)
        throw ERUVeNFeException(QStringLiteral("Nenhuma NFC-e carregada para impressão."));
    return nfe->NotasFiscais()[0]->NFe();
}

void GravarPDF(talvex::report::Report& ARelatorio, QIODevice* AStream, const QString& AArquivo,
               bool AMostrarStatus) {
    talvex::ui::PrintProgress progresso(QStringLiteral("Gerando PDF..."), 2, AMostrarStatus);
    const QByteArray pdf = ARelatorio.PdfData();
    progresso.Step(1);
    if (AStream) {
        if (AStream->write(pdf) != pdf.size())
            throw ERUVeNFeException(QStringLiteral("Não foi possível gravar o PDF: ") +
                                    AStream->errorString());
        return;
    }
    const QString pasta = QFileInfo(AArquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ERUVeNFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                                QStringLiteral(" não pode ser criado"));
    QSaveFile f(AArquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        throw ERUVeNFeException(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(AArquivo, f.errorString()));
    progresso.Step(2);
}

void MostrarOuImprimir(talvex::report::Report& ARelatorio, const TRUVeDFeReport& AConfig) {
    const TDFeReportFortesOpcoes opcoes = TDFeReportFortes::AjustarReport(ARelatorio, AConfig);
    if (AConfig.MostraPreview) {
        talvex::ui::PreviewReport(ARelatorio, ARelatorio.Title);
        return;
    }
    talvex::ui::PrintJob job;
    job.ShowSetup = opcoes.MostrarDialogo;
    job.Copies = AConfig.NumCopias();
    job.DocName = ARelatorio.Title;
    talvex::ui::PrintReport(ARelatorio, job);
}

void ParaCadaDocumento(TRUVeDFeDANFeReport& ADanfe, const std::function<void(TNFe&)>& AImprimir) {
    auto* nfe = dynamic_cast<TRUVeNFe*>(ADanfe.RUVeNFe());
    if (!nfe)
        throw ERUVeNFeException(QStringLiteral("Componente RUVeNFe não atribuído"));
    struct Restaurar {
        TRUVeDFeDANFeReport& d;
        ~Restaurar() { d.SetIndexImpressaoIndividual(0); }
    } restaurar{ADanfe};
    TNotasFiscais& notas = nfe->NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        ADanfe.SetIndexImpressaoIndividual(i + 1);
        AImprimir(notas[i]->NFe());
    }
}

QString Executar(talvex::report::Report& ARelatorio, const TRUVeDFeReport& AConfig, bool APDF,
                 QIODevice* AStream, const std::function<QString()>& AArquivo) {
    if (!APDF) {
        MostrarOuImprimir(ARelatorio, AConfig);
        return QString();
    }
    // Every page is laid out before anything is written: a report that does not prepare writes nothing.
    ARelatorio.Prepare();
    if (AStream) {
        GravarPDF(ARelatorio, AStream, QString(), AConfig.MostraStatus);
        return QString();
    }
    const QString arquivo = AArquivo();
    GravarPDF(ARelatorio, nullptr, arquivo, AConfig.MostraStatus);
    return arquivo;
}

QString ComExtensaoPDF(const QString& ANome) {
    QString n = ANome;
    const qsizetype barra = qMax(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    const qsizetype ponto = n.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra)
        n.truncate(ponto);
    return n + QStringLiteral(".pdf");
}

} // namespace talvex::nfe::danfce
