object Form1: TForm1
  Left = 10
  Caption = 'It''s'#13#10'ok'
  Font.Style = [fsBold]
  object Button1: TButton [1]
    Tag = -70000
  end
end
