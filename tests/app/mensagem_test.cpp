#include "app/mensagem.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/frame_btns_crud.h"
#include "test_db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void esperar(int ms, const std::function<bool()>& ate = {}) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !(ate && ate()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(TFrmMensagem, CountsDownOnTheButtonAndClosesItself) {
    TFrmMensagem m;
    m.SetMensagem(QStringLiteral("Atualização pendente"));
    m.TempoEspera = 2000;
    QSet<QString> legendas;
    QObject::connect(m.tEspera, &QTimer::timeout, &m, [&] { legendas.insert(m.btOk->text()); });
    QElapsedTimer t;
    t.start();
    m.open();
    esperar(5000, [&] { return !m.isVisible(); });
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_LT(t.elapsed(), 3500);
    EXPECT_TRUE(legendas.contains(QStringLiteral("OK (1)"))) << legendas.values().join(u',').toStdString();
}

TEST(TFrmMensagem, ClickOnTheTextOrAKeyOnTheButtonStopsTheCountdown) {
    for (int caso = 0; caso < 2; ++caso) {
        TFrmMensagem m;
        m.SetMensagem(QStringLiteral("Consulta da NF-e"));
        m.TempoEspera = 20000;
        m.open();
        esperar(1100, [&] { return m.btOk->text() != QStringLiteral("OK"); });
        ASSERT_EQ(m.btOk->text(), QStringLiteral("OK (19)"));
        if (caso == 0) {
            QMouseEvent clique(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m.lMensagem, &clique);
        } else {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(m.btOk, &tecla);
        }
        EXPECT_FALSE(m.Contando()) << caso;
        EXPECT_EQ(m.btOk->text(), QStringLiteral("OK")) << caso;
        m.tEsperaTimer(); // a tick already queued does not close it
        EXPECT_TRUE(m.isVisible()) << caso;
        m.btOk->click();
        EXPECT_EQ(m.result(), QDialog::Accepted);
    }
}

TEST(TFrmMensagem, WithoutCountdownWaitsAndLineBreaksMakeItTaller) {
    TFrmMensagem uma;
    uma.SetMensagem(QStringLiteral("Uma linha"));
    TFrmMensagem tres;
    tres.SetMensagem(QStringLiteral("Linha 1\rLinha 2\rLinha 3"));
    const int linha = QFontMetrics(tres.lMensagem->font()).boundingRect(QStringLiteral("H")).height();
    EXPECT_EQ(tres.height() - uma.height(), 2 * linha);
    EXPECT_EQ(tres.Mensagem(), QStringLiteral("Linha 1\rLinha 2\rLinha 3"));

    uma.TempoEspera = 0;
    uma.open();
    EXPECT_FALSE(uma.Contando());
    EXPECT_EQ(uma.btOk->text(), QStringLiteral("OK"));
    EXPECT_TRUE(uma.btOk->isDefault());
    uma.reject();
}

TEST(TFrameBtnsCRUD, ButtonsFollowTheStateOfTheEditedDataset) {
    talvex::test::TestDatabase db(QStringLiteral("crud"));
    ASSERT_TRUE(db.isValid());
    db.exec(QStringLiteral(R"(CREATE TABLE "GRUPO_T" ("CODIGO" integer PRIMARY KEY, "NOME" varchar(30)))"));
    db.exec(QStringLiteral(R"(INSERT INTO "GRUPO_T" VALUES (1, 'Bebidas'))"));
    TDBConnection con;
    con.HostName = db.server().host;
    con.Port = db.server().port;
    con.Database = db.name();
    con.User = db.server().user;
    con.Password = db.server().password;
    con.Connect();
    TDBQuery q(&con);
    q.SQL.SetText(QStringLiteral(R"(select * from "GRUPO_T" order by "CODIGO")"));
    TDataSource ds(&q);

    TFrameBtnsCRUD frame;
    EXPECT_EQ(frame.spbAdicionar->toolTip(), QStringLiteral("Adicionar cadastro"));
    EXPECT_EQ(frame.spbExcluir->toolTip(), QStringLiteral("Excluir cadastro"));
    EXPECT_TRUE(frame.Timer1->isActive());
    ds.OnStateChange = [&](TDataSource& s) { frame.SetDataSetState(s.State()); };

    struct Visto {
        bool adicionar, salvar, cancelar, editar, excluir;
    };
    auto visto = [&] {
        return Visto{frame.spbAdicionar->isEnabled(), frame.spbSalvar->isEnabled(),
                     frame.spbCancelar->isEnabled(), frame.spbEditar->isEnabled(),
                     frame.spbExcluir->isEnabled()};
    };
    auto navegando = [&](const char* passo) {
        const Visto v = visto();
        EXPECT_TRUE(v.adicionar && v.editar && v.excluir && !v.salvar && !v.cancelar) << passo;
    };
    auto editando = [&](const char* passo) {
        const Visto v = visto();
        EXPECT_TRUE(!v.adicionar && !v.editar && !v.excluir && v.salvar && v.cancelar) << passo;
    };

    navegando("never told a state");
    q.Open();
    q.Insert();
    // The buttons catch up on the next tick of their timer.
    esperar(1500, [&] { return frame.spbSalvar->isEnabled(); });
    editando("insert");
    q.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(2);
    q.Post();
    frame.Timer1Timer();
    navegando("after post");
    q.Edit();
    frame.Timer1Timer();
    editando("edit");
    q.Cancel();
    frame.Timer1Timer();
    navegando("after cancel");
    q.Close();
    frame.Timer1Timer();
    navegando("inactive");
}
